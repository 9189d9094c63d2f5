#pragma once

#include <QList>
#include <QString>

#include <optional>

enum class EstadoDv
{
    Vacio,
    Correcto,
    NoCorresponde,
    NoVerificable
};

// Whether the DV typed matches the RUC typed, as the main window shows it.
struct VerificacionDv
{
    EstadoDv estado;
    QString texto;
};

enum class TipoContribuyente
{
    PersonaNatural,
    PersonaJuridica
};

// One way of reading a RUC. dv is empty when the form is known but no published example shows
// how its check digit is made.
struct LecturaRuc
{
    TipoContribuyente tipo;
    std::optional<QString> dv;
};

// Every plausible reading of ruc, natural person first; none when its form is unknown.
QList<LecturaRuc> lecturasRuc(const QString &ruc);

VerificacionDv verificaDv(const QString &ruc, const QString &dv);
