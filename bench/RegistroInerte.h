#pragma once

#include "fiscalization/RegistroProgramaciones.h"

// Keeps nothing and reserves every printer: each round programs a new one.
class RegistroInerte : public RegistroProgramaciones
{
public:
    bool guarda(const ProgramacionPendiente &) override { return true; }
    RegistroHallado busca(const QString &) override { return {}; }
    void quita(const QString &) override {}
    ReservaPedida reserva(const QString &) override
    {
        return {ReservaPedida::Estado::Hecha, std::make_unique<ReservaImpresora>(), {}};
    }
    QString lugar() const override { return QStringLiteral("ningún lugar"); }
};
