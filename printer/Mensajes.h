#pragma once

#include <QList>
#include <QString>

#include <QByteArray>

#include <functional>
#include <optional>

// Modal message boxes, behind a seam so tests can record and answer them. An implementation
// writes abre alone: every box, with its detail and report or without, comes through it.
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

    // What support needs of the work a box ends: shown in the box's details area, and saved
    // with the box's text as a report.
    struct Informe
    {
        QString detalles;
        QString nombreArchivo; // the report's file name the save dialog proposes

        bool operator==(const Informe &) const = default;
    };

    // A file a box offers to save, under a button of its own that leaves the box open, where
    // the save dialog says; its bytes are made only then.
    struct Documento
    {
        QString boton;         // "Guardar acta…"
        QString que;           // "el acta", as a message names it
        QString nombreArchivo; // the name the save dialog proposes, in the Documents folder
        QString tipo;          // the save dialog's filter, "PDF (*.pdf)"
        std::function<QByteArray()> contenido;
    };

    struct Caja
    {
        QString texto;
        QList<LineaDetalle> detalle; // lines below the text; none when empty
        QString titulo;
        Botones botones = Botones::Aceptar;
        Icono icono = Icono::Ninguno;
        std::optional<Informe> informe;
        QList<Documento> documentos{};
    };

    virtual ~Mensajes() = default;

    // Returns once the operator has answered; closing the box counts as Cancelar where it exists.
    virtual Respuesta abre(const Caja &caja) = 0;

    // The box with lines below its text, without a report.
    Respuesta muestraConDetalle(const QString &texto, const QList<LineaDetalle> &detalle,
                                const QString &titulo, Botones botones, Icono icono)
    {
        return abre({texto, detalle, titulo, botones, icono, std::nullopt});
    }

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
