#pragma once

#include "fiscalization/LlamadaTrazada.h"

#include <QString>
#include <QtGlobal>

// What the printer is doing, as the window says it while a call lasts.
struct Tarea
{
    QString texto;
    // The fiscal memory is being written: a program closed now leaves it half written.
    bool graba = false;
};

Tarea lecturaImpresora();
// numero counts from 1.
Tarea pasoDeProgramacion(qsizetype numero, qsizetype total, const QString &nombre);

// Told when a handler's work begins; before each library call what it is for, so that a window
// can show the work and stay painted while a slow printer answers; after it how it went, for the
// work's trace; and when the work ends, before a box or on the way out.
class Avance
{
public:
    virtual ~Avance() = default;

    virtual void empieza() = 0;
    virtual void antesDeLlamar(const Tarea &tarea) = 0;
    virtual void anota(const LlamadaTrazada &llamada) = 0;
    virtual void termina() = 0;
};

// A handler's work, begun when it is made and ended on every way out of it, an exception's too.
class TrabajoConImpresora
{
public:
    explicit TrabajoConImpresora(Avance &avance) : avance_(avance) { avance_.empieza(); }
    ~TrabajoConImpresora() { avance_.termina(); }
    TrabajoConImpresora(const TrabajoConImpresora &) = delete;
    TrabajoConImpresora &operator=(const TrabajoConImpresora &) = delete;

private:
    Avance &avance_;
};
