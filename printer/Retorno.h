#pragma once

#include "printer/Mensajes.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The current return code: the workflow stores each reported library result here.
extern qint32 iRetorno;

// The one code of success: any other, with a message or without, is a failure.
constexpr qint32 retornoCorrecto = 1;

struct MensajeRetorno
{
    QString texto;
    QString titulo;
    Mensajes::Icono icono;
};

// The message for a return code, or nothing for success and codes without one.
std::optional<MensajeRetorno> mensajeDeRetorno(qint32 codigo);

// "código -3: Alicuota no programada !", or "código -27" for a code without a message.
QString codigoConMensaje(qint32 codigo);

// Tells the operator what iRetorno means, in at most one box.
void Analisa_iRetorno(Mensajes &mensajes);
