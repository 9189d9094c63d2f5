#include "app/MensajesQt.h"

#include "app/Estilo.h"

#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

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

// Rich text only to colour an alert; the spaces stay as they are, in the fields' font.
QString comoHtml(const QList<Mensajes::LineaDetalle> &detalle)
{
    QStringList lineas;
    for (const Mensajes::LineaDetalle &linea : detalle) {
        const QString escapada = linea.texto.toHtmlEscaped();
        lineas << (linea.alerta ? QStringLiteral("<span style=\"color:%1\">%2</span>")
                                      .arg(colorAlerta().name(), escapada)
                                : escapada);
    }
    const QFont letra = letraFija();
    return QStringLiteral("<div style=\"white-space:pre; font-family:'%1'; font-size:%2px\">%3"
                          "</div>")
        .arg(QFontInfo(letra).family())
        .arg(letra.pixelSize())
        .arg(lineas.join(u'\n'));
}

} // namespace

Mensajes::Respuesta MensajesQt::muestra(const QString &texto, const QString &titulo,
                                        Botones botones, Icono icono)
{
    return muestraConDetalle(texto, {}, titulo, botones, icono);
}

Mensajes::Respuesta MensajesQt::muestraConDetalle(const QString &texto,
                                                  const QList<LineaDetalle> &detalle,
                                                  const QString &titulo, Botones botones,
                                                  Icono icono)
{
    QMessageBox caja(iconoQt(icono), titulo, texto, QMessageBox::NoButton,
                     QApplication::activeWindow());
    if (!detalle.isEmpty())
        caja.setInformativeText(comoHtml(detalle));
    QPushButton *aceptar = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    caja.setDefaultButton(aceptar);
    if (botones == Botones::AceptarCancelar) {
        // Esc and the close box answer Cancelar.
        caja.setEscapeButton(caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
    }
    caja.exec();
    return caja.clickedButton() == aceptar ? Respuesta::Aceptar : Respuesta::Cancelar;
}
