#pragma once

#include "printer/Retorno.h"

// The printer did what it was told but its status bytes were not clean afterwards: paper near
// its end, a cover, a new printer. Its buffers hold what it read.
constexpr qint32 avisoDeEstado = -27;

// A call answered 1, or -27 with its work done.
constexpr bool respondio(qint32 codigo)
{
    return codigo == retornoCorrecto || codigo == avisoDeEstado;
}
