#pragma once

#include <QChar>
#include <QString>

// What the operator's edits may leave in a field whose text may reach the printer.
namespace FiltroEntrada {

struct Edicion
{
    QString texto;
    // Characters taken out because the printer cannot print them, not those cut to the limit;
    // a character outside the basic plane counts once.
    qsizetype omitidos = 0;
    // Characters cut because they did not fit in the limit.
    qsizetype cortados = 0;
};

// The edit from anterior to propuesto, one contiguous replacement: what it inserts is put in
// NFC first, joined with the letter before it, so that decomposed accents become the letters
// they spell; then what the printer cannot print visibly is taken out, white space between two
// words becoming one space, and the rest is cut to what fits in limite.
Edicion filtra(const QString &anterior, const QString &propuesto, int limite);

} // namespace FiltroEntrada
