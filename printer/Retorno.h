#pragma once

#include "printer/Mensajes.h"

#include <QString>
#include <QtGlobal>

// The current return code: the workflow stores each reported library result here.
extern qint32 iRetorno;

// What a return code says the printer did. Every question about a code is answered from the one
// table behind these functions, so that no layer keeps codes of its own.
struct SignificadoRetorno
{
    enum class Clase
    {
        Hecho,    // the work is done, nothing to tell
        Aviso,    // the work is done, with something to tell in lists, never in a box
        Rechazado // the work was not done; a text, when there is one, opens a box
    };

    Clase clase;
    QString texto; // empty for a code the table does not hold
    QString titulo;
    Mensajes::Icono icono;
};

// The table's row for a code; a code not in it is refused, with no text.
SignificadoRetorno significadoDe(qint32 codigo);

// The printer did the work: it answered done, or done with a warning.
bool respondio(qint32 codigo);

// The printer did the work, and its status was clean.
bool esHecho(qint32 codigo);

// The printer did the work, with a warning: its buffers hold what it read.
bool esAviso(qint32 codigo);

// "código -3: Alicuota no programada !", or "código -9" for a code without a text.
QString codigoConMensaje(qint32 codigo);

// Tells the operator what iRetorno means, in at most one box.
void Analisa_iRetorno(Mensajes &mensajes);
