#include "RespondedorModal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTextDocumentFragment>

RespondedorModal::RespondedorModal()
{
    connect(&reloj_, &QTimer::timeout, this, &RespondedorModal::responde);
    reloj_.start(5);
}

QStringList RespondedorModal::textos() const
{
    QStringList lista;
    for (const Caja &caja : cajas)
        lista << caja.texto;
    return lista;
}

void RespondedorModal::responde()
{
    auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!caja || !caja->isVisible() || clicPendiente_)
        return;
    QStringList botones;
    for (QAbstractButton *boton : caja->buttons())
        botones << boton->text();
    const QString detalle = QTextDocumentFragment::fromHtml(caja->informativeText()).toPlainText();
    cajas.append({caja->text(), caja->windowTitle(), botones, caja->icon(),
                  detalle.isEmpty() ? QStringList() : detalle.split(u'\n'), caja->detailedText()});

    if (alVer)
        alVer(*caja);

    const QString accion = guion.isEmpty() ? QStringLiteral("Aceptar") : guion.takeFirst();
    if (accion == QLatin1String("<Esc>")) {
        QTest::keyClick(caja, Qt::Key_Escape);
    } else if (accion == QLatin1String("<Cerrar>")) {
        caja->close();
    } else {
        // Clicked once this timer's turn is over: a box the click opens is answered too, by
        // this same timer, which Qt never runs again inside its own turn. Until then the box
        // is not looked at again.
        for (QAbstractButton *boton : caja->buttons()) {
            if (boton->text() != accion)
                continue;
            clicPendiente_ = true;
            QTimer::singleShot(0, this, [this, pulsado = QPointer<QAbstractButton>(boton)] {
                clicPendiente_ = false;
                if (pulsado)
                    pulsado->click();
            });
        }
    }
}
