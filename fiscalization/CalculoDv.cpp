/*
 * Computes two check digits with weighted sums modulo 11. Company numbers in the old register
 * range first have two digits renumbered and then use the old weights; the others go straight
 * through with the current ones.
 */
#include "fiscalization/CalculoDv.h"

#include <array>

namespace {

// Weights run 2, 3, 4 and on from the right. The old set repeats 11: positions 9 and 10 both get
// it, and position 11 gets 12.
int pesoDe(qsizetype desdeLaDerecha, Pesos pesos)
{
    if (pesos == Pesos::Antiguos && desdeLaDerecha >= 10)
        return int(desdeLaDerecha) + 1;
    return int(desdeLaDerecha) + 2;
}

// Both ends are inclusive, and desde maps to primero: 24 falls in {23, 25, 7} and becomes 08.
struct Tramo
{
    int desde;
    int hasta;
    int primero;
};

// Values 00 to 09 and from 50 on were never renumbered.
constexpr std::array<Tramo, 6> tramosAntiguos{{
    {10, 18, 1},
    {19, 22, 1},
    {23, 25, 7},
    {26, 33, 2},
    {34, 42, 1},
    {43, 49, 1},
}};

// Digits 4 to 6 alone decide: for a tomo of up to seven digits, that is below 50000.
bool esRegistroAntiguo(const QString &secuencia)
{
    return secuencia[3] == u'0' && secuencia[4] == u'0' && secuencia[5] < u'5';
}

} // namespace

int digitoModulo11(QStringView digitos, Pesos pesos)
{
    int suma = 0;
    for (qsizetype desdeLaDerecha = 0; desdeLaDerecha < digitos.size(); ++desdeLaDerecha) {
        const QChar digito = digitos[digitos.size() - 1 - desdeLaDerecha];
        suma += pesoDe(desdeLaDerecha, pesos) * digito.digitValue();
    }
    const int resto = suma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both yield 0.
    return resto <= 1 ? 0 : 11 - resto;
}

QString dvDeDigitos(QStringView digitos, Pesos pesos)
{
    const QString dv1 = QString::number(digitoModulo11(digitos, pesos));
    // The second digit also covers the first: with current weights "155" sums 29 and gives 4, then
    // "1554" sums 48 and gives 7, hence "47".
    const QString dv2 = QString::number(digitoModulo11(digitos.toString() + dv1, pesos));
    return dv1 + dv2;
}

QString equivalenciaAntigua(QStringView dosDigitos)
{
    const int valor = dosDigitos.toInt();
    for (const Tramo &tramo : tramosAntiguos) {
        if (valor >= tramo.desde && valor <= tramo.hasta)
            return QStringLiteral("%1").arg(tramo.primero + valor - tramo.desde, 2, 10,
                                            QLatin1Char('0'));
    }
    return dosDigitos.toString();
}

QString dvPersonaJuridica(const QString &secuencia)
{
    if (!esRegistroAntiguo(secuencia))
        return dvDeDigitos(secuencia, Pesos::Actuales);
    // Two digits replace two, so every other digit keeps its position and weight.
    const QString renumerada = secuencia.left(5) +
                               equivalenciaAntigua(QStringView(secuencia).mid(5, 2)) +
                               secuencia.mid(7);
    return dvDeDigitos(renumerada, Pesos::Antiguos);
}
