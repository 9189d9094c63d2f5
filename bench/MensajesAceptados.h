#pragma once

#include "printer/Mensajes.h"

// Every box answered with Aceptar at once, none shown.
class MensajesAceptados : public Mensajes
{
public:
    Respuesta abre(const Caja &) override { return Respuesta::Aceptar; }
};
