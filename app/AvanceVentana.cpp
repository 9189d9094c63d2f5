#include "app/AvanceVentana.h"

#include "app/Resguardo.h"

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

AvanceVentana::AvanceVentana(QStatusBar &barra, Mensajes &mensajes, Traza &traza)
    : barra_(barra), mensajes_(mensajes), traza_(traza)
{
    avisaDiario();
}

void AvanceVentana::empieza()
{
    traza_.empieza();
}

void AvanceVentana::anota(const LlamadaTrazada &llamada)
{
    traza_.anota(llamada);
}

void AvanceVentana::antesDeLlamar(const Tarea &tarea)
{
    if (!enCurso_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::instance()->installEventFilter(this);
    }
    enCurso_ = tarea;
    if (tarea.graba)
        armaResguardo(*barra_.window());
    if (!cierreRechazado_)
        barra_.showMessage(tarea.texto);
    atiendePendientes();
}

void AvanceVentana::atiendePendientes()
{
    // Painted, and read often enough that Windows does not take it for hung. The operator's
    // input is read too, only for the filter to drop it: Qt holds a close request back with the
    // input that ExcludeUserInputEvents leaves queued, and it must be refused while it is made.
    QCoreApplication::processEvents();
    // On Windows the first pass after a box's own loop has ended only clears the interruption
    // that ending left, and reads no message: Windows would count the whole call as unread.
    QCoreApplication::processEvents();
}

void AvanceVentana::termina()
{
    if (!enCurso_)
        return;
    // What came in during the last call goes no further either.
    atiendePendientes();
    QCoreApplication::instance()->removeEventFilter(this);
    enCurso_.reset();
    cierreRechazado_ = false;
    barra_.clearMessage();
    QGuiApplication::restoreOverrideCursor();
    avisaDiario();
}

// Once: the program works on without it, as it always could.
void AvanceVentana::avisaDiario()
{
    if (diarioAvisado_ || !traza_.diarioPerdido())
        return;
    diarioAvisado_ = true;
    barra_.showMessage(QStringLiteral("No se pudo escribir el registro diario en %1: el programa "
                                      "sigue sin llevarlo")
                           .arg(traza_.lugarDelDiario()));
}

Mensajes::Respuesta AvanceVentana::abre(const Caja &caja)
{
    termina();
    // A question is not an outcome: its answer is still to come.
    if (caja.botones != Botones::Aceptar || caja.informe)
        return mensajes_.abre(caja);
    Caja conInforme = caja;
    conInforme.informe = traza_.informe();
    return mensajes_.abre(conInforme);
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
