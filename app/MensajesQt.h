#pragma once

#include "printer/Mensajes.h"

// Message boxes as the operator sees them, with Spanish button texts.
class MensajesQt : public Mensajes
{
public:
    Respuesta muestra(const QString &texto, const QString &titulo, Botones botones,
                      Icono icono) override;
};
