#pragma once

#include "printer/Mensajes.h"

// Message boxes as the operator sees them, with Spanish button texts; a detail shows below the
// text in the edit fields' fixed-pitch font.
class MensajesQt : public Mensajes
{
public:
    Respuesta muestraConDetalle(const QString &texto, const QList<LineaDetalle> &detalle,
                                const QString &titulo, Botones botones, Icono icono) override;
};
