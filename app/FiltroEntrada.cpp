#include "app/FiltroEntrada.h"

#include "fiscalization/ArgumentosFiscalizacion.h"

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

// White space other than the plain space: a tab, a line break, U+2028, a no-break space.
bool separa(QChar caracter)
{
    return caracter.isSpace() && caracter != u' ';
}

// Takes out what the field does not admit, but for what separates words; gives how many
// characters that was.
qsizetype depura(QString &texto)
{
    const auto sobra = [](QChar caracter) { return !admiteEnCampo(caracter) && !separa(caracter); };
    qsizetype omitidos = 0;
    for (QChar caracter : texto) {
        if (sobra(caracter) && !caracter.isLowSurrogate())
            ++omitidos;
    }
    texto.removeIf(sobra);
    return omitidos;
}

// A dash joins what is around it, as in a RUC or a telephone number.
bool enPalabra(QChar caracter)
{
    return !caracter.isNull() && !caracter.isSpace() &&
           caracter.category() != QChar::Punctuation_Dash;
}

// Each run of separators between two words becomes one space, so that the words stay apart; one
// beside a space, a dash or at an end of the text is taken out. antes and despues are the
// characters around texto in the field, null at its ends. Gives how many characters were taken out.
qsizetype espacia(QString &texto, QChar antes, QChar despues)
{
    QString espaciado;
    qsizetype omitidos = 0;
    for (qsizetype inicio = 0; inicio < texto.size();) {
        qsizetype fin = inicio;
        while (fin < texto.size() && separa(texto[fin]))
            ++fin;
        if (fin == inicio) {
            espaciado.append(texto[inicio++]);
            continue;
        }
        const QChar previo = inicio > 0 ? texto[inicio - 1] : antes;
        const QChar siguiente = fin < texto.size() ? texto[fin] : despues;
        if (enPalabra(previo) && enPalabra(siguiente))
            espaciado.append(u' ');
        else
            omitidos += fin - inicio;
        inicio = fin;
    }
    texto = espaciado;
    return omitidos;
}

} // namespace

Edicion filtra(const QString &anterior, const QString &propuesto, int limite)
{
    const Comun partes = comun(anterior, propuesto);
    // A mark typed alone composes with the letter before it, which the field already holds.
    const qsizetype base = partes.delante > 0 && admiteEnCampo(propuesto[partes.delante - 1])
                               ? partes.delante - 1
                               : partes.delante;
    Edicion edicion;
    QString insertado = propuesto.mid(base, propuesto.size() - base - partes.detras)
                            .normalized(QString::NormalizationForm_C);
    edicion.omitidos = depura(insertado);
    edicion.omitidos +=
        espacia(insertado, base > 0 ? propuesto[base - 1] : QChar(),
                partes.detras > 0 ? propuesto[propuesto.size() - partes.detras] : QChar());
    // Composing never lengthens what was there, so the letter joined always fits again.
    const qsizetype cabe =
        qMax<qsizetype>(0, limite - (partes.delante + partes.detras)) + (partes.delante - base);
    edicion.cortados = qMax<qsizetype>(0, insertado.size() - cabe);
    insertado.truncate(cabe);
    edicion.texto = propuesto.left(base) + insertado + propuesto.right(partes.detras);
    return edicion;
}

} // namespace FiltroEntrada
