#include "fiscalization/RegistroProgramaciones.h"

ArgumentosFiscalizacion ProgramacionPendiente::argumentos() const
{
    return {*this, {}, {}};
}

ProgramacionPendiente programacionDe(const QString &serie,
                                     const ArgumentosFiscalizacion &argumentos)
{
    return {argumentos, serie};
}
