#include "app/MensajesQt.h"

#include "app/Estilo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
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

// Rich text only to colour an alert, readable on fondo; the spaces stay as they are, in the
// fields' font.
QString comoHtml(const QList<Mensajes::LineaDetalle> &detalle, const QColor &fondo)
{
    const QString alerta = legibleSobre(colorAlerta(), fondo).name();
    QStringList lineas;
    for (const Mensajes::LineaDetalle &linea : detalle) {
        const QString escapada = linea.texto.toHtmlEscaped();
        lineas << (linea.alerta
                       ? QStringLiteral("<span style=\"color:%1\">%2</span>").arg(alerta, escapada)
                       : escapada);
    }
    const QFont letra = letraFija();
    return QStringLiteral("<div style=\"white-space:pre; font-family:'%1'; font-size:%2px\">%3"
                          "</div>")
        .arg(QFontInfo(letra).family())
        .arg(letra.pixelSize())
        .arg(lineas.join(u'\n'));
}

QString comoTexto(const QString &texto, const QList<Mensajes::LineaDetalle> &detalle)
{
    QStringList lineas = {texto};
    if (!detalle.isEmpty())
        lineas << QString();
    for (const Mensajes::LineaDetalle &linea : detalle)
        lineas << linea.texto;
    return lineas.join(u'\n');
}

// Ctrl+C copies what the box shows as plain text, for a work order: a selection made with the
// mouse, or else the whole text and detail. Qt's own copy would give the detail's markup, and a
// label with the focus would copy nothing without a selection.
class CajaCopiable : public QMessageBox
{
    Q_OBJECT

public:
    CajaCopiable(QMessageBox::Icon icono, const QString &titulo, const QString &texto,
                 const QList<Mensajes::LineaDetalle> &detalle)
        : QMessageBox(icono, titulo, texto, QMessageBox::NoButton, QApplication::activeWindow()),
          textoPlano_(comoTexto(texto, detalle))
    {
        if (!detalle.isEmpty())
            setInformativeText(comoHtml(detalle, palette().color(backgroundRole())));
        for (QLabel *etiqueta : findChildren<QLabel *>()) {
            etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
            etiqueta->installEventFilter(this);
        }
    }

    // A key held since before the box opened repeats into it: never an answer.
    void ignoraTeclaSostenida()
    {
        for (QAbstractButton *boton : buttons())
            boton->installEventFilter(this);
    }

protected:
    void keyPressEvent(QKeyEvent *evento) override
    {
        if (evento->isAutoRepeat())
            return;
        if (evento->matches(QKeySequence::Copy))
            copia();
        else
            QMessageBox::keyPressEvent(evento);
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->isAutoRepeat())
            return true;
        if (evento->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Copy))
            return QMessageBox::eventFilter(objeto, evento);
        copia();
        return true;
    }

private:
    void copia() const
    {
        QString copiado = textoPlano_;
        for (const QLabel *etiqueta : findChildren<QLabel *>()) {
            if (etiqueta->hasSelectedText())
                copiado = etiqueta->selectedText();
        }
        QGuiApplication::clipboard()->setText(copiado);
    }

    QString textoPlano_;
};

} // namespace

Mensajes::Respuesta MensajesQt::muestraConDetalle(const QString &texto,
                                                  const QList<LineaDetalle> &detalle,
                                                  const QString &titulo, Botones botones,
                                                  Icono icono)
{
    CajaCopiable caja(iconoQt(icono), titulo, texto, detalle);
    QPushButton *aceptar = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    caja.setDefaultButton(aceptar);
    if (botones == Botones::AceptarCancelar) {
        // Esc and the close box answer Cancelar.
        caja.setEscapeButton(caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
    }
    caja.ignoraTeclaSostenida();
    caja.exec();
    return caja.clickedButton() == aceptar ? Respuesta::Aceptar : Respuesta::Cancelar;
}

#include "MensajesQt.moc"
