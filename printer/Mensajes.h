#pragma once

#include <QList>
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

    // A line shown below a box's text in a fixed-pitch font; an alert stands out in red.
    struct LineaDetalle
    {
        QString texto;
        bool alerta = false;

        bool operator==(const LineaDetalle &) const = default;
    };

    virtual ~Mensajes() = default;

    // Returns once the operator has answered; closing the box counts as Cancelar where it exists.
    virtual Respuesta muestra(const QString &texto, const QString &titulo, Botones botones,
                              Icono icono) = 0;

    // The same box with lines below its text; where they cannot be shown, the text alone.
    virtual Respuesta muestraConDetalle(const QString &texto, const QList<LineaDetalle> &detalle,
                                        const QString &titulo, Botones botones, Icono icono)
    {
        Q_UNUSED(detalle);
        return muestra(texto, titulo, botones, icono);
    }

    // "Importante" with its one button: why what was asked for did not happen.
    void avisa(const QString &texto)
    {
        muestra(texto, QStringLiteral("Importante"), Botones::Aceptar, Icono::Ninguno);
    }
};
