#pragma once

#include <QString>

// The operator's entries as the main window holds them, never trimmed, and the printer the window
// shows.
struct DatosFiscalizacion
{
    QString ruc;
    QString dv;
    QString clave;
    QString nombre;
    QString direccion;
    QString telefonos;
    QString opcional;
    bool cierreZAutomatico = false;
    QString horaLimite; // as the hour-limit field displays it
    QString modelo;
    QString serie; // as the last "Actualizar" showed it
};
