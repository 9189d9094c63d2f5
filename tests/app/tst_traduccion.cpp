#include "VentanaDePrueba.h"
#include "app/TraduccionQt.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

// Qt's own texts in Spanish, through the function the program calls at start-up.
class PruebaTraduccion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menuDeUnCampo();
};

namespace {

// The entries of the open menu as the operator reads them: without their shortcut's key and the
// underline's mark.
QStringList entradas(const QMenu &menu)
{
    QStringList textos;
    for (const QAction *accion : menu.actions()) {
        if (!accion->isSeparator())
            textos << accion->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    return textos;
}

} // namespace

void PruebaTraduccion::initTestCase()
{
    instalaTraduccionQt();
}

// What a right click in a field opens: Qt's own menu, English unless translated.
void PruebaTraduccion::menuDeUnCampo()
{
    VentanaDePrueba prueba;
    QVERIFY(QTest::qWaitForWindowExposed(&prueba.ventana));
    auto *campo = prueba.control<QLineEdit>("txtnombre");

    const QPoint punto = campo->rect().center();
    QContextMenuEvent clicDerecho(QContextMenuEvent::Mouse, punto, campo->mapToGlobal(punto));
    QApplication::sendEvent(campo, &clicDerecho);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY2(menu, "no context menu opened");
    const QStringList textos = entradas(*menu);
    menu->close();

    QCOMPARE(textos, QStringList({"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Borrar",
                                  "Seleccionar todo"}));
}

QTEST_MAIN(PruebaTraduccion)
#include "tst_traduccion.moc"
