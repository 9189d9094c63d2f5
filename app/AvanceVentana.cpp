#include "app/AvanceVentana.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStatusBar>

namespace {

bool esEntrada(QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

} // namespace

AvanceVentana::AvanceVentana(QStatusBar &barra, Mensajes &mensajes)
    : barra_(barra), mensajes_(mensajes)
{
}

void AvanceVentana::antesDeLlamar(const Tarea &tarea)
{
    if (!enCurso_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::instance()->installEventFilter(this);
    }
    enCurso_ = tarea;
    if (!cierreRechazado_)
        barra_.showMessage(tarea.texto);
    // Painted, and read often enough that Windows does not take it for hung; the operator's
    // input stays queued until termina drops it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AvanceVentana::termina()
{
    if (!enCurso_)
        return;
    // What came in meanwhile reaches the filter now, and goes no further.
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
    enCurso_.reset();
    cierreRechazado_ = false;
    barra_.clearMessage();
    QGuiApplication::restoreOverrideCursor();
}

Mensajes::Respuesta AvanceVentana::muestra(const QString &texto, const QString &titulo,
                                           Botones botones, Icono icono)
{
    termina();
    return mensajes_.muestra(texto, titulo, botones, icono);
}

Mensajes::Respuesta AvanceVentana::muestraConDetalle(const QString &texto,
                                                     const QList<LineaDetalle> &detalle,
                                                     const QString &titulo, Botones botones,
                                                     Icono icono)
{
    termina();
    return mensajes_.muestraConDetalle(texto, detalle, titulo, botones, icono);
}

bool AvanceVentana::eventFilter(QObject *, QEvent *evento)
{
    // The window system's close requests; the program's own close() is not refused.
    if (evento->type() == QEvent::Close && evento->spontaneous()) {
        evento->ignore();
        rechazaCierre();
        return true;
    }
    return esEntrada(evento->type());
}

// Closed while the printer is programmed, the program would leave the fiscal memory half
// written. The refusal stays shown until the work ends.
void AvanceVentana::rechazaCierre()
{
    if (!enCurso_->graba)
        return;
    cierreRechazado_ = true;
    barra_.showMessage(QStringLiteral("No cierre el programa: la impresora se está programando"));
}
