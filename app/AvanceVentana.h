#pragma once

#include "fiscalization/Avance.h"
#include "printer/Mensajes.h"

#include <QObject>

#include <optional>

class QStatusBar;

// What the window does while a handler talks to the printer. From the first call: a wait
// cursor, the task in the status bar, and the window painted between calls. Until the work
// ends, before a box or when the handler returns, the clicks, keys and close requests that come
// are dropped, never replayed. The handler's boxes go through it, so that each one opens with
// the work ended.
class AvanceVentana : public QObject, public Avance, public Mensajes
{
    Q_OBJECT

public:
    AvanceVentana(QStatusBar &barra, Mensajes &mensajes);

    void antesDeLlamar(const Tarea &tarea) override;
    void termina() override;

    Respuesta muestraConDetalle(const QString &texto, const QList<LineaDetalle> &detalle,
                                const QString &titulo, Botones botones, Icono icono) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void atiendePendientes();
    void rechazaCierre();

    QStatusBar &barra_;
    Mensajes &mensajes_;
    std::optional<Tarea> enCurso_;
    bool cierreRechazado_ = false;
};
