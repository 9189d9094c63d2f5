#pragma once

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

// Told before each library call what it is for, so that a window can show the work and stay
// painted while a slow printer answers; told when the work ends, before a box or on the way out.
class Avance
{
public:
    virtual ~Avance() = default;

    virtual void antesDeLlamar(const Tarea &tarea) = 0;
    virtual void termina() = 0;
};

// Ends the work a handler has shown on every way out of it, an exception's too.
class TrabajoConImpresora
{
public:
    explicit TrabajoConImpresora(Avance &avance) : avance_(avance) {}
    ~TrabajoConImpresora() { avance_.termina(); }
    TrabajoConImpresora(const TrabajoConImpresora &) = delete;
    TrabajoConImpresora &operator=(const TrabajoConImpresora &) = delete;

private:
    Avance &avance_;
};
