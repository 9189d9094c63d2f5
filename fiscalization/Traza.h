#pragma once

#include "fiscalization/Diario.h"
#include "fiscalization/LlamadaTrazada.h"
#include "fiscalization/Reloj.h"
#include "printer/Mensajes.h"

#include <QString>
#include <QStringList>

// The trace of the work under way: one line for each library call, in order, each kept in the
// day's log as it is made. Opens with the lines that name the program, the system and the
// library, which the log gets once, as the line of the start.
class Traza
{
public:
    Traza(Reloj &reloj, Diario &diario, const QStringList &identificacion);

    // A new piece of work: the last one's lines go.
    void empieza();
    void anota(const LlamadaTrazada &llamada);

    // The identification, a blank line and the work's lines.
    QString texto() const;
    // That text, for a report named after the serial and the time now.
    Mensajes::Informe informe() const;
    // The lines that name the program, the system and the library, as the act ends with them.
    const QStringList &identificacion() const { return identificacion_; }
    // A line the log could not keep, since the start.
    bool diarioPerdido() const { return diarioPerdido_; }
    QString lugarDelDiario() const { return diario_.lugar(); }

private:
    void guarda(const QDateTime &hora, const QString &linea);

    Reloj &reloj_;
    Diario &diario_;
    QStringList identificacion_;
    QStringList lineas_;
    // The serial the last read of it gave, trimmed; kept from one piece of work to the next.
    QString serie_;
    bool diarioPerdido_ = false;
};

// "informe-KV61000000001-20270104-091530.txt"; a serial's characters that no file name may hold
// become "_", and no serial at all "sin-serie".
QString nombreDeInforme(const QString &serie, const QDateTime &hora);
