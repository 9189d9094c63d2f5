#pragma once

#include "printer/Mensajes.h"

#include <QList>
#include <QString>

struct ArgumentosFiscalizacion;

// What the first confirmation shows below its text: the printer written into, as just read,
// then from the very bytes about to be sent the identity with the check-digit verdict, the
// header as it will print between two column rulers, and the fixed settings.
QList<Mensajes::LineaDetalle> vistaPrevia(const ArgumentosFiscalizacion &argumentos,
                                          const QString &modelo, const QString &serie);

// What completing a programming cut after the identity sends: the receipt names, the header as
// it will print between two column rulers, and the fixed settings.
QList<Mensajes::LineaDetalle> vistaPreviaDelResto(const ArgumentosFiscalizacion &argumentos);
