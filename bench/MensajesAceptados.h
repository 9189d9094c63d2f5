#pragma once

#include "printer/Mensajes.h"

// Every box answered with Aceptar at once, none shown.
class MensajesAceptados : public Mensajes
{
public:
    Respuesta muestraConDetalle(const QString &, const QList<LineaDetalle> &, const QString &,
                                Botones, Icono) override
    {
        return Respuesta::Aceptar;
    }
};
