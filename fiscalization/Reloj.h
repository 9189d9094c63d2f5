#pragma once

#include <QDateTime>

// The system clock and the pause, behind a seam so tests can fix the time.
class Reloj
{
public:
    virtual ~Reloj() = default;
    virtual QDateTime ahora() = 0;
    virtual void espera(int milisegundos) = 0;
};
