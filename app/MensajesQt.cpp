#include "app/MensajesQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconoQt(Mensajes::Icono icono)
{
    switch (icono) {
    case Mensajes::Icono::Error:
        return QMessageBox::Critical;
    case Mensajes::Icono::Informacion:
        return QMessageBox::Information;
    case Mensajes::Icono::Ninguno:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Mensajes::Respuesta MensajesQt::muestra(const QString &texto, const QString &titulo,
                                        Botones botones, Icono icono)
{
    QMessageBox caja(iconoQt(icono), titulo, texto, QMessageBox::NoButton,
                     QApplication::activeWindow());
    QPushButton *aceptar = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    caja.setDefaultButton(aceptar);
    if (botones == Botones::AceptarCancelar) {
        // Esc and the close box answer Cancelar.
        caja.setEscapeButton(caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
    }
    caja.exec();
    return caja.clickedButton() == aceptar ? Respuesta::Aceptar : Respuesta::Cancelar;
}
