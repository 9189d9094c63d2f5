#pragma once

#include "fiscalization/ArgumentosFiscalizacion.h"

#include <QHash>
#include <QString>

#include <optional>

// A programming begun on one printer: its serial and what the steps after the identity send,
// the RUC included to tell the printer's taxpayer. The key and the DV stay empty: the steps
// that remain never send them, and the key is the taxpayer's secret.
struct ProgramacionPendiente
{
    QString serie;
    ArgumentosFiscalizacion argumentos;
};

// Where a programming is kept from right before its first write until every step after the
// identity has answered, so that one cut half-way can be completed on that printer. One per
// serial: keeping another for the same printer replaces it.
class RegistroProgramaciones
{
public:
    virtual ~RegistroProgramaciones() = default;

    // False when it could not be kept.
    virtual bool guarda(const ProgramacionPendiente &programacion) = 0;
    virtual std::optional<ProgramacionPendiente> busca(const QString &serie) = 0;
    virtual void quita(const QString &serie) = 0;
    // Where it keeps them, to name the place when one cannot be kept.
    virtual QString lugar() const = 0;
};

// Kept as long as the window lives.
class RegistroEnMemoria : public RegistroProgramaciones
{
public:
    bool guarda(const ProgramacionPendiente &programacion) override
    {
        programaciones_.insert(programacion.serie, programacion);
        return true;
    }
    std::optional<ProgramacionPendiente> busca(const QString &serie) override
    {
        const auto encontrada = programaciones_.constFind(serie);
        if (encontrada == programaciones_.constEnd())
            return std::nullopt;
        return *encontrada;
    }
    void quita(const QString &serie) override { programaciones_.remove(serie); }
    QString lugar() const override { return QStringLiteral("la memoria del programa"); }

private:
    QHash<QString, ProgramacionPendiente> programaciones_;
};

// Without its key and DV, ready to be kept.
ProgramacionPendiente programacionDe(const QString &serie,
                                     const ArgumentosFiscalizacion &argumentos);
