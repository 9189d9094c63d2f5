#pragma once

#include "printer/Mensajes.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ArgumentosFiscalizacion;

// What the first confirmation shows below its text: the printer written into, as just read,
// then from the very bytes about to be sent the identity with the check-digit verdict, the
// header as it will print between two column rulers, and the fixed settings.
QList<Mensajes::LineaDetalle> vistaPrevia(const ArgumentosFiscalizacion &argumentos,
                                          const QString &modelo, const QString &serie);

// What a completion of a programming cut after the identity sends.
struct EnvioDelResto
{
    QStringList pasos;      // the names of the steps sent, in their order
    bool conCliche = false; // the header is among them
    // The step whose answer was lost at the cut, sent again; empty when none was.
    QString sinRespuesta{};
    // No record says how far the programming got: every step after the identity is sent.
    bool progresoDesconocido = false;
};

// What completing a programming cut after the identity sends: why these steps when the printer's
// progress is not known or a step's answer was lost, the steps by name, and the header as it will
// print between two column rulers when it is sent.
QList<Mensajes::LineaDetalle> vistaPreviaDelResto(const ArgumentosFiscalizacion &argumentos,
                                                  const EnvioDelResto &envio);
