#pragma once

#include "printer/Mensajes.h"

#include <QList>
#include <QString>
#include <QStringList>

// Writes down every box and answers from a script; Aceptar once the script runs out.
class MensajesGrabados : public Mensajes
{
public:
    QList<Respuesta> guion;
    QList<Caja> cajas;

    QStringList textos() const;

    Respuesta abre(const Caja &caja) override;
};
