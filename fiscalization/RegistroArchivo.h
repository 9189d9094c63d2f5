#pragma once

#include "fiscalization/RegistroProgramaciones.h"

#include <QString>

// Each programming in a file of its own in a folder of the program's own, named after the
// printer's serial, so a programming cut by a crash or a power cut is still known after a
// restart. The folder and the files are the user's alone; a file is replaced whole by a rename,
// and nothing at a record's path but a file of the user's is read, written or removed. What is
// read back is checked as the typed fields are. A lock file beside each record reserves its
// serial for every copy of the program of the user, whatever its session.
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
    QString cerrojoDe(const QString &serie) const;

private:
    QString carpeta_;
};

// The record as its file holds it: the format's version on the first line, then one line for
// each kept value.
QByteArray textoDe(const ProgramacionPendiente &programacion);
