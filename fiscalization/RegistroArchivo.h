#pragma once

#include "fiscalization/RegistroProgramaciones.h"

#include <QString>

#include <optional>

// Each programming in a file of its own in one folder, named after the printer's serial, so a
// programming cut by a crash or a power cut is still known after a restart. Written to a
// temporary file, synced and renamed over the old one, readable by its owner alone. A lock file
// beside it reserves the serial.
class RegistroArchivo : public RegistroProgramaciones
{
public:
    explicit RegistroArchivo(const QString &carpeta);

    bool guarda(const ProgramacionPendiente &programacion) override;
    RegistroHallado busca(const QString &serie) override;
    void quita(const QString &serie) override;
    ReservaPedida reserva(const QString &serie) override;
    QString lugar() const override;

    QString archivoDe(const QString &serie) const;

private:
    QString carpeta_;
};

// The record as its file holds it, and back; nothing when the bytes are not one.
QByteArray textoDe(const ProgramacionPendiente &programacion);
std::optional<ProgramacionPendiente> programacionLeida(const QByteArray &texto);
