#pragma once

#include <QString>
#include <QStringView>

// Old registrations were weighed with 11 twice: 2 up to 11, 11 again, then 12, 13, ...
enum class Pesos
{
    Actuales,
    Antiguos
};

// The mod-11 digit of a string of decimal digits, weighed from the rightmost leftwards.
int digitoModulo11(QStringView digitos, Pesos pesos);

// The two-character check digit: DV1 over digitos, DV2 over digitos followed by DV1.
QString dvDeDigitos(QStringView digitos, Pesos pesos);

// What the two digits at positions 6 and 7 of an old registration were renumbered to.
QString equivalenciaAntigua(QStringView dosDigitos);

// The check digit of a legal entity from its 20-digit sequence (tomo, folio, asiento padded to
// 10, 4 and 6), renumbered and weighed the old way when it is an old registration.
QString dvPersonaJuridica(const QString &secuencia);
