#pragma once

#include "printer/Mensajes.h"

#include <QList>
#include <QString>
#include <QStringList>

// Writes down every box and answers from a script; Aceptar once the script runs out.
class MensajesGrabados : public Mensajes
{
public:
    struct Caja
    {
        QString texto;
        QString titulo;
        Botones botones;
        Icono icono;
        QList<LineaDetalle> detalle;
    };

    QList<Respuesta> guion;
    QList<Caja> cajas;

    QStringList textos() const;

    Respuesta muestraConDetalle(const QString &texto, const QList<LineaDetalle> &detalle,
                                const QString &titulo, Botones botones, Icono icono) override;
};
