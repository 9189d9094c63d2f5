#pragma once

#include "fiscalization/Avance.h"
#include "fiscalization/Traza.h"
#include "printer/Mensajes.h"

#include <QObject>

#include <optional>

class QStatusBar;

// What the window does while a handler talks to the printer. From the first call: a wait
// cursor, the task in the status bar, and the window painted between calls. Until the work
// ends, before a box or when the handler returns, the clicks, keys and close requests that come
// are dropped, never replayed. The handler's boxes go through it, so that each one opens with
// the work ended; those with Aceptar alone, which end the work or tell why it stopped, carry its
// trace as their report. Once the day's log cannot be written, it says so once in the status
// bar.
class AvanceVentana : public QObject, public Avance, public Mensajes
{
    Q_OBJECT

public:
    AvanceVentana(QStatusBar &barra, Mensajes &mensajes, Traza &traza);

    void empieza() override;
    void antesDeLlamar(const Tarea &tarea) override;
    void anota(const LlamadaTrazada &llamada) override;
    void termina() override;

    Respuesta abre(const Caja &caja) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void atiendePendientes();
    void rechazaCierre();
    void avisaDiario();

    QStatusBar &barra_;
    Mensajes &mensajes_;
    Traza &traza_;
    bool diarioAvisado_ = false;
    std::optional<Tarea> enCurso_;
    bool cierreRechazado_ = false;
};
