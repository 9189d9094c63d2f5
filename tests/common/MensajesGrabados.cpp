#include "MensajesGrabados.h"

QStringList MensajesGrabados::textos() const
{
    QStringList lista;
    for (const Caja &caja : cajas)
        lista << caja.texto;
    return lista;
}

Mensajes::Respuesta MensajesGrabados::muestraConDetalle(const QString &texto,
                                                        const QList<LineaDetalle> &detalle,
                                                        const QString &titulo, Botones botones,
                                                        Icono icono)
{
    cajas.append({texto, titulo, botones, icono, detalle});
    return guion.isEmpty() ? Respuesta::Aceptar : guion.takeFirst();
}
