#pragma once

#include <QList>
#include <QString>

// Modal message boxes, behind a seam so tests can record and answer them. An implementation
// writes muestraConDetalle alone: every box, with its detail or none, comes through it.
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

    // A line shown below a box's text in a fixed-pitch font; an alert stands out in red.
    struct LineaDetalle
    {
        QString texto;
        bool alerta = false;

        bool operator==(const LineaDetalle &) const = default;
    };

    virtual ~Mensajes() = default;

    // A box with lines below its text, or none when the detail is empty. Returns once the
    // operator has answered; closing the box counts as Cancelar where it exists.
    virtual Respuesta muestraConDetalle(const QString &texto, const QList<LineaDetalle> &detalle,
                                        const QString &titulo, Botones botones, Icono icono) = 0;

    // The box without detail.
    Respuesta muestra(const QString &texto, const QString &titulo, Botones botones, Icono icono)
    {
        return muestraConDetalle(texto, {}, titulo, botones, icono);
    }

    // "Importante" with its one button: why what was asked for did not happen.
    void avisa(const QString &texto)
    {
        muestra(texto, QStringLiteral("Importante"), Botones::Aceptar, Icono::Ninguno);
    }
};
