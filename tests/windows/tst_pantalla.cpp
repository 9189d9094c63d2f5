#include "Alcance.h"
#include "VentanaDePrueba.h"
#include "app/Colocacion.h"
#include "app/PixelesEnteros.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// The main window on Qt's Windows platform, at the scale Windows gives the screen (LogPixels),
// placed as the program places it in the work area, with a taskbar of Windows 11's 48 pixels
// (72 at 150 %) kept free at the bottom: inside the area, and every button and the status bar
// reached and in view. tests/windows/pantalla.sh runs it at 120 and 144 dpi on two screens.
class PruebaPantalla : public QObject
{
    Q_OBJECT

private slots:
    void seAlcanzaTodo();
};

void PruebaPantalla::seAlcanzaTodo()
{
    const QByteArray escala = qgetenv("ESCALA_ESPERADA");
    QScreen &pantalla = *QGuiApplication::primaryScreen();
    QCOMPARE(QString::number(pantalla.devicePixelRatio()), QString::fromLatin1(escala));
    const QRect area = pantalla.availableGeometry().adjusted(0, 0, 0, -altoBarraDeTareas);
    // Shown again as the program shows it: fitted and placed first.
    VentanaDePrueba prueba;
    TfrmMenu &ventana = prueba.ventana;
    ventana.hide();
    ajustaAPixelesEnteros(ventana);
    colocaEnArea(ventana, area);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    ventana.activateWindow();

    const QRect marco = ventana.frameGeometry();
    QVERIFY2(area.contains(marco), qPrintable(QStringLiteral("%1, %2 %3 × %4 fuera de %5 × %6")
                                                  .arg(marco.x())
                                                  .arg(marco.y())
                                                  .arg(marco.width())
                                                  .arg(marco.height())
                                                  .arg(area.width())
                                                  .arg(area.height())));
    auto &desplazamiento = *ventana.findChild<QScrollArea *>();
    QCOMPARE(botonQueNoSeVe(ventana, desplazamiento), QString());
    QVERIFY(barraSeVeAlFondo(ventana, desplazamiento));
    // The window as laid out where it fits, and scrolling only where it does not.
    QCOMPARE(desplazamiento.verticalScrollBar()->isVisible(), ventana.size() != QSize(654, 684));
}

int main(int argc, char *argv[])
{
    // The launcher asks for the offscreen platform, which knows nothing of Windows' dpi.
    qputenv("QT_QPA_PLATFORM", "windows");
    QApplication aplicacion(argc, argv);
    PruebaPantalla prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_pantalla.moc"
