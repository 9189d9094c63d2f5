/*
 * Builds the record to keep from a copy, so the caller's key and DV remain for sending.
 */
#include "fiscalization/RegistroProgramaciones.h"

ProgramacionPendiente programacionDe(const QString &serie,
                                     const ArgumentosFiscalizacion &argumentos)
{
    ProgramacionPendiente programacion{serie, argumentos};
    programacion.argumentos.clave.clear();
    programacion.argumentos.dv.clear();
    return programacion;
}
