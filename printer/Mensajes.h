#pragma once

#include <QString>

// Modal message boxes, behind a seam so tests can record and answer them.
class Mensajes
{
public:
    enum class Botones
    {
        Aceptar,
        AceptarCancelar
    };
    enum class Icono
    {
        Ninguno,
        Error,
        Informacion
    };
    enum class Respuesta
    {
        Aceptar,
        Cancelar
    };

    virtual ~Mensajes() = default;

    // Returns once the operator has answered; closing the box counts as Cancelar where it exists.
    virtual Respuesta muestra(const QString &texto, const QString &titulo, Botones botones,
                              Icono icono) = 0;
};
