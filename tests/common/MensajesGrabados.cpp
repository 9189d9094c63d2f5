#include "MensajesGrabados.h"

QStringList MensajesGrabados::textos() const
{
    QStringList lista;
    for (const Caja &caja : cajas)
        lista << caja.texto;
    return lista;
}

Mensajes::Respuesta MensajesGrabados::abre(const Caja &caja)
{
    cajas.append(caja);
    return guion.isEmpty() ? Respuesta::Aceptar : guion.takeFirst();
}
