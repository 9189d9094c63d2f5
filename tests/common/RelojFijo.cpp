/*
 * Replays listed instants, counting readings, and records pauses instead of waiting.
 */
#include "RelojFijo.h"

QDateTime RelojFijo::ahora()
{
    // An empty list gives index -1, hence an invalid QDateTime.
    const qsizetype indice = qMin(lecturas_++, instantes.size() - 1);
    return instantes.value(indice);
}

void RelojFijo::espera(int milisegundos)
{
    pausas << milisegundos;
    if (alEsperar)
        alEsperar(milisegundos);
}
