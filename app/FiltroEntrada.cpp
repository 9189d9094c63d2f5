#include "app/FiltroEntrada.h"

#include "printer/Cp1252.h"

namespace FiltroEntrada {

namespace {

// The characters propuesto shares with anterior at its start and at its end.
struct Comun
{
    qsizetype delante = 0;
    qsizetype detras = 0;
};

Comun comun(const QString &anterior, const QString &propuesto)
{
    const qsizetype menor = qMin(anterior.size(), propuesto.size());
    Comun partes;
    while (partes.delante < menor && anterior[partes.delante] == propuesto[partes.delante])
        ++partes.delante;
    while (partes.detras < menor - partes.delante &&
           anterior[anterior.size() - 1 - partes.detras] ==
               propuesto[propuesto.size() - 1 - partes.detras])
        ++partes.detras;
    return partes;
}

// Takes out what the field does not admit; gives how many characters that was.
qsizetype depura(QString &texto)
{
    qsizetype omitidos = 0;
    for (QChar caracter : texto) {
        if (!admite(caracter) && !caracter.isLowSurrogate())
            ++omitidos;
    }
    texto.removeIf([](QChar caracter) { return !admite(caracter); });
    return omitidos;
}

} // namespace

Edicion filtra(const QString &anterior, const QString &propuesto, int limite)
{
    const Comun partes = comun(anterior, propuesto);
    // A mark typed alone composes with the letter before it, which the field already holds.
    const qsizetype base = partes.delante > 0 && admite(propuesto[partes.delante - 1])
                               ? partes.delante - 1
                               : partes.delante;
    Edicion edicion;
    QString insertado = propuesto.mid(base, propuesto.size() - base - partes.detras)
                            .normalized(QString::NormalizationForm_C);
    edicion.omitidos = depura(insertado);
    // Composing never lengthens what was there, so the letter joined always fits again.
    insertado.truncate(qMax<qsizetype>(0, limite - (partes.delante + partes.detras)) +
                       (partes.delante - base));
    edicion.texto = propuesto.left(base) + insertado + propuesto.right(partes.detras);
    return edicion;
}

bool admite(QChar caracter)
{
    return Cp1252::imprimible(caracter) && caracter != QChar(0x00AD) && caracter != QChar(0x00A0);
}

} // namespace FiltroEntrada
