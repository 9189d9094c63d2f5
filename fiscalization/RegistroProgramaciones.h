#pragma once

#include "fiscalization/ArgumentosFiscalizacion.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>

// A programming begun on one printer, as its record keeps it: the serial, what the steps after
// the identity send as the very bytes sent, the RUC to tell the printer's taxpayer, and the
// answers those steps gave so far. There is no place for the key or the DV: the steps that
// remain never send them, and the key is the taxpayer's secret.
struct ProgramacionPendiente : DatosProgramados
{
    QString serie;
    // Each step after the identity that got an answer, by its number in the sequence (the clock
    // is 1), with the code it answered, refusals included. Steps go in order, so the one after the
    // highest number here was the one in flight at a cut.
    QMap<int, int> respuestas{};
    // The clock step's argument, "ddmmyyhhMMss", noted with the first answer after the identity:
    // the act of a completion, which sends no clock, gives it. Empty until then.
    QByteArray fechaHora{};

    // For the steps after the identity: the key and the DV empty.
    ArgumentosFiscalizacion argumentos() const;

    friend bool operator==(const ProgramacionPendiente &, const ProgramacionPendiente &) = default;
};

// Without its key and DV, ready to be kept, no step answered yet.
ProgramacionPendiente programacionDe(const QString &serie,
                                     const ArgumentosFiscalizacion &argumentos);

// What a record's lookup found for one serial.
struct RegistroHallado
{
    enum class Estado
    {
        Ninguno,      // no record of that serial
        Usable,       // programacion holds it, every value checked as if typed
        Inutilizable, // something is there that is not to be used; motivo says what
    };

    Estado estado = Estado::Ninguno;
    ProgramacionPendiente programacion{};
    // When Inutilizable, one or more whole Spanish sentences that name the file and either the
    // first value that failed its check or what was found at the path, e.g. "El registro
    // /ruta/programacion-4b.txt tiene un salto de línea en «nombre»." The box adds what to do.
    QString motivo{};
};

// Held from right before a programming's record is written until its closing box: while it
// lives, no other copy of the program of this user, whatever its session, may program the serial.
// Released when destroyed, and by the system when its process ends.
class ReservaImpresora
{
public:
    virtual ~ReservaImpresora() = default;
};

struct ReservaPedida
{
    enum class Estado
    {
        Hecha,    // reserva holds it
        Ocupada,  // another copy holds that serial
        Imposible // it could not be made; motivo says why, naming the place
    };

    Estado estado = Estado::Imposible;
    std::unique_ptr<ReservaImpresora> reserva{};
    QString motivo{};
};

// Where a programming is kept from right before its first write until every step after the
// identity has answered, so that one cut half-way can be completed on that printer. One per
// serial: keeping another for the same printer replaces it.
class RegistroProgramaciones
{
public:
    virtual ~RegistroProgramaciones() = default;

    // The whole record, replacing the serial's as one atomic write: at the start of a
    // programming, and again after each answer of a step after the identity. False when it could
    // not be kept; the one kept before, if any, is then unchanged.
    virtual bool guarda(const ProgramacionPendiente &programacion) = 0;
    virtual RegistroHallado busca(const QString &serie) = 0;
    virtual void quita(const QString &serie) = 0;
    virtual ReservaPedida reserva(const QString &serie) = 0;
    // Where it keeps them, to name the place when one cannot be kept.
    virtual QString lugar() const = 0;
};
