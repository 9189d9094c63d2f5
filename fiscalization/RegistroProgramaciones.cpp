#include "fiscalization/RegistroProgramaciones.h"

ArgumentosFiscalizacion ProgramacionPendiente::argumentos() const
{
    ArgumentosFiscalizacion argumentos;
    argumentos.ruc = ruc;
    argumentos.nombre = nombre;
    argumentos.direccion = direccion;
    argumentos.telefonos = telefonos;
    argumentos.opcional = opcional;
    argumentos.horaLimite = horaLimite;
    argumentos.reporteZ = reporteZ;
    return argumentos;
}

ProgramacionPendiente programacionDe(const QString &serie,
                                     const ArgumentosFiscalizacion &argumentos)
{
    return {serie,
            argumentos.ruc,
            argumentos.nombre,
            argumentos.direccion,
            argumentos.telefonos,
            argumentos.opcional,
            argumentos.horaLimite,
            argumentos.reporteZ};
}
