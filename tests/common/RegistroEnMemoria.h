#pragma once

#include "fiscalization/RegistroProgramaciones.h"

#include <QHash>
#include <QSet>
#include <QString>

// Programmings kept as long as it lives, with what a test puts in place of one that cannot be
// used, and reservations that hold within this process.
class RegistroEnMemoria : public RegistroProgramaciones
{
public:
    bool guarda(const ProgramacionPendiente &programacion) override
    {
        inutilizables_.remove(programacion.serie);
        programaciones_.insert(programacion.serie, programacion);
        ++escrituras;
        return true;
    }
    RegistroHallado busca(const QString &serie) override
    {
        if (const auto motivo = inutilizables_.constFind(serie); motivo != inutilizables_.cend())
            return {RegistroHallado::Estado::Inutilizable, {}, *motivo};
        const auto encontrada = programaciones_.constFind(serie);
        if (encontrada == programaciones_.constEnd())
            return {};
        return {RegistroHallado::Estado::Usable, *encontrada, {}};
    }
    void quita(const QString &serie) override
    {
        inutilizables_.remove(serie);
        programaciones_.remove(serie);
    }
    ReservaPedida reserva(const QString &serie) override
    {
        if (reservadas_.contains(serie))
            return {ReservaPedida::Estado::Ocupada, nullptr, {}};
        return {ReservaPedida::Estado::Hecha, std::make_unique<Reserva>(reservadas_, serie), {}};
    }
    QString lugar() const override { return QStringLiteral("la memoria del programa"); }

    // What is found at the serial's place from now on, until a programming is kept there.
    void ponInutilizable(const QString &serie, const QString &motivo)
    {
        programaciones_.remove(serie);
        inutilizables_.insert(serie, motivo);
    }
    bool reservada(const QString &serie) const { return reservadas_.contains(serie); }

    int escrituras = 0;

private:
    class Reserva : public ReservaImpresora
    {
    public:
        Reserva(QSet<QString> &reservadas, const QString &serie)
            : reservadas_(reservadas), serie_(serie)
        {
            reservadas_.insert(serie_);
        }
        ~Reserva() override { reservadas_.remove(serie_); }

    private:
        QSet<QString> &reservadas_;
        QString serie_;
    };

    QHash<QString, ProgramacionPendiente> programaciones_;
    QHash<QString, QString> inutilizables_;
    QSet<QString> reservadas_;
};
