/*
 * Turns a typed RUC into the readings its form allows, computes a check digit for each and
 * compares them with the typed DV. partesDe cleans and splits the text, lecturasRuc picks a family
 * of forms by the letter code, and the dv functions lay the parts out as one padded digit string
 * for the mod-11 calculation. An empty list means an unknown form, while a reading without a value
 * means a known form whose digit is not computed; verificaDv needs both to avoid calling a number
 * wrong without grounds. No state is kept between calls.
 */
#include "fiscalization/DigitoVerificador.h"

#include "fiscalization/CalculoDv.h"
#include "fiscalization/TextoRecortado.h"

#include <QStringList>

#include <algorithm>

namespace {

using Dv = std::optional<QString>;

// Leads the digit string of most natural-person forms; the four-digit tomo forms of E, AV and PI
// go without it.
const QString marcaNatural = QStringLiteral("5");

// A RUC's groups, leading zeros dropped. The first group splits into its leading digits (the
// province, or a legal entity's tomo) and any letter code after them.
struct PartesRuc
{
    QString inicial;
    QString letras;
    // Exactly two once partesDe has succeeded, so the readers index 0 and 1 without checking.
    QStringList numeros;
};

bool esDigito(QChar caracter)
{
    // ASCII only, unlike QChar::isDigit, because the digits go on to arithmetic that expects 0 to
    // 9.
    return caracter >= u'0' && caracter <= u'9';
}

bool sonDigitos(QStringView texto)
{
    // The empty test matters: all_of accepts an empty range, and "8--5" would otherwise pass with
    // a blank group.
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), esDigito);
}

bool sonLetras(QStringView texto)
{
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(),
                                           [](QChar caracter) { return caracter.isLetter(); });
}

// Leading zeros carry no value: "0274" is tomo 274, not a four-digit tomo.
QString sinCeros(const QString &digitos)
{
    qsizetype primero = 0;
    while (primero < digitos.size() && digitos[primero] == u'0')
        ++primero;
    // A group of zeros becomes empty here; rellena later gives it back its zeros at full width.
    return digitos.mid(primero);
}

QString rellena(const QString &digitos, int ancho)
{
    // Pads but never cuts: a longer text comes back whole, so callers check lengths first where
    // the width is fixed.
    return digitos.rightJustified(ancho, QLatin1Char('0'));
}

// The first five digits, padded; some forms keep a six-digit asiento whole.
QString asientoDe(const QString &asiento, bool conservaSeis)
{
    if (conservaSeis && asiento.size() == 6)
        return asiento;
    // "80" gives "00080" and "1234567" gives "12345"; seven digits are cut even when six would be
    // kept.
    return rellena(asiento.left(5), 5);
}

bool esProvincia(const QString &numero)
{
    // The length test comes first so that a long tomo never reaches toInt. An empty number
    // converts to 0 and is refused.
    return numero.size() <= 2 && numero.toInt() >= 1 && numero.toInt() <= 13;
}

QStringList gruposNormalizados(const QString &ruc)
{
    QString limpio;
    for (const QChar caracter : ruc.toUpper()) {
        if (!caracter.isSpace() && caracter != u'.')
            limpio += caracter;
    }
    // Empty groups are kept, so a doubled or trailing hyphen shows up later as a group that is not
    // digits. The list has at least one element even for empty text, which lets partesDe take the
    // first unchecked.
    return limpio.split(u'-');
}

PartesRuc partesDelPrimerGrupo(const QString &grupo)
{
    qsizetype finDigitos = 0;
    while (finDigitos < grupo.size() && esDigito(grupo[finDigitos]))
        ++finDigitos;
    // "8PI" gives "8" and "PI", "E" gives no digits and "E", and "E8" keeps "E8" as its letters, a
    // code no form accepts.
    return {grupo.left(finDigitos), grupo.mid(finDigitos), {}};
}

// "8PI-1-80" and "8-PI-1-80" both give province 8 and letters PI.
std::optional<PartesRuc> partesDe(const QString &ruc)
{
    QStringList grupos = gruposNormalizados(ruc);
    PartesRuc partes = partesDelPrimerGrupo(grupos.takeFirst());
    // A separate letter group is taken only after a first group of pure digits, so "8PI-PI-1-80"
    // keeps its extra group and fails the count below.
    if (!partes.inicial.isEmpty() && partes.letras.isEmpty() && !grupos.isEmpty() &&
        sonLetras(grupos.first()))
        partes.letras = grupos.takeFirst();
    if (partes.inicial.isEmpty() && partes.letras.isEmpty())
        return std::nullopt;
    // Checked after the letter group is gone: every accepted form ends in two numeric groups.
    if (grupos.size() != 2 || !std::all_of(grupos.begin(), grupos.end(), sonDigitos))
        return std::nullopt;
    partes.inicial = sinCeros(partes.inicial);
    for (const QString &numero : grupos)
        partes.numeros.append(sinCeros(numero));
    return partes;
}

Dv dvNatural(const QString &digitos)
{
    return dvDeDigitos(digitos, Pesos::Actuales);
}

Dv dvCedula(const QString &provincia, const QString &tomo, const QString &asiento)
{
    // A six-digit asiento has no computed value here, rather than one made from its first five
    // digits.
    if (asiento.size() == 6)
        return std::nullopt;
    // 8-274-1234 becomes 5, 08, 00, 274, 01234, that is "5080027401234".
    return dvNatural(marcaNatural + rellena(provincia, 2) + QStringLiteral("00") +
                     rellena(tomo, 3) + asientoDe(asiento, false));
}

Dv dvJuridicaComun(const QString &tomo, const QString &folio, const QString &asiento)
{
    // The three widths must add up to the 20 digits dvPersonaJuridica reads by position; an
    // overlong part would shift the ones after it.
    if (tomo.size() > 10 || folio.size() > 4 || asiento.size() > 6)
        return std::nullopt;
    return dvPersonaJuridica(rellena(tomo, 10) + rellena(folio, 4) + rellena(asiento, 6));
}

// Digits only: a legal entity's tomo-folio-asiento, and also a cédula when the first group
// is a province.
QList<LecturaRuc> lecturasNumericas(const PartesRuc &partes)
{
    const QString &tomo = partes.inicial;
    const QString &folio = partes.numeros[0];
    const QString &asiento = partes.numeros[1];
    QList<LecturaRuc> lecturas;
    // A first group from 1 to 13 can be a province or a tomo, so 8-274-1234 gets both readings;
    // 274-12-345 gets only the legal entity's.
    if (esProvincia(tomo) && folio.size() <= 4)
        lecturas.append({TipoContribuyente::PersonaNatural, dvCedula(tomo, folio, asiento)});
    lecturas.append({TipoContribuyente::PersonaJuridica, dvJuridicaComun(tomo, folio, asiento)});
    return lecturas;
}

QString codigoExtranjero(const QString &letras)
{
    if (letras == u"E")
        return QStringLiteral("50");
    if (letras == u"N")
        return QStringLiteral("40");
    // Stands for PE, the only other code lecturasConLetras lets through.
    return QStringLiteral("75");
}

Dv dvExtranjero(const QString &letras, const QString &tomo, const QString &asiento)
{
    const QString codigo = codigoExtranjero(letras);
    // E-8-1234 becomes 5, 00, 50, 008, 01234. A six-digit asiento stays whole for E and N but is
    // cut to five for PE.
    if (tomo.size() <= 3)
        return dvNatural(marcaNatural + QStringLiteral("00") + codigo + rellena(tomo, 3) +
                         asientoDe(asiento, letras != u"PE"));
    if (tomo.size() > 4 || letras == u"PE")
        return std::nullopt;
    // With a four-digit tomo, E drops the leading 5 and its code: E-1234-56 becomes "123400056".
    // N, below, keeps both.
    if (letras == u"E")
        return dvNatural(tomo + asientoDe(asiento, false));
    if (asiento.size() == 6)
        return std::nullopt;
    return dvNatural(marcaNatural + QStringLiteral("00") + codigo + tomo +
                     asientoDe(asiento, false));
}

Dv dvProvincial(const PartesRuc &partes)
{
    const QString &tomo = partes.numeros[0];
    const QString &asiento = partes.numeros[1];
    const QString codigo = partes.letras == u"AV" ? QStringLiteral("15") : QStringLiteral("79");
    // 8-PI-1-80 becomes 5, 08, 79, 001, 00080.
    if (tomo.size() <= 3)
        return dvNatural(marcaNatural + rellena(partes.inicial, 2) + codigo + rellena(tomo, 3) +
                         asientoDe(asiento, false));
    // Here neither the province nor the letters enter the calculation, so AV and PI give the same
    // digit for the same numbers.
    if (tomo.size() == 4)
        return dvNatural(tomo + asientoDe(asiento, false));
    return std::nullopt;
}

// NT numbers are given to people and to entities alike, so both readings stand.
QList<LecturaRuc> lecturasNt(const PartesRuc &partes)
{
    const QString &folio = partes.numeros[0];
    if (folio.size() > 3)
        return {{TipoContribuyente::PersonaNatural, std::nullopt},
                {TipoContribuyente::PersonaJuridica, std::nullopt}};
    // 8-NT-1-80 gives 08, 43, 001, 00080. The natural person's string is the same with a 5 in
    // front, so the two readings can have different digits.
    const QString comun = rellena(partes.inicial, 2) + QStringLiteral("43") + rellena(folio, 3) +
                          asientoDe(partes.numeros[1], true);
    return {{TipoContribuyente::PersonaNatural, dvNatural(marcaNatural + comun)},
            {TipoContribuyente::PersonaJuridica, dvNatural(comun)}};
}

QList<LecturaRuc> lecturasConLetras(const PartesRuc &partes)
{
    const QString &letras = partes.letras;
    // E, N and PE stand without a province, while NT, AV and PI need one; a mix such as 8-E-1-80
    // has no reading.
    if (partes.inicial.isEmpty()) {
        if (letras != u"E" && letras != u"N" && letras != u"PE")
            return {};
        return {{TipoContribuyente::PersonaNatural,
                 dvExtranjero(letras, partes.numeros[0], partes.numeros[1])}};
    }
    if (!esProvincia(partes.inicial))
        return {};
    if (letras == u"NT")
        return lecturasNt(partes);
    if (letras == u"AV" || letras == u"PI")
        return {{TipoContribuyente::PersonaNatural, dvProvincial(partes)}};
    return {};
}

QString nombreTipo(TipoContribuyente tipo)
{
    return tipo == TipoContribuyente::PersonaNatural ? QStringLiteral("persona natural")
                                                     : QStringLiteral("persona jurídica");
}

// Every reading has a value here. Readings that agree need no names.
QString textoNoCorresponde(const QList<LecturaRuc> &lecturas)
{
    // Needs a list that is not empty and a value in every reading; verificaDv rules out the other
    // cases before calling.
    const QString &primero = *lecturas.first().dv;
    const auto igualAlPrimero = [&](const LecturaRuc &lectura) { return lectura.dv == primero; };
    QString calculado = primero;
    if (!std::all_of(lecturas.begin(), lecturas.end(), igualAlPrimero)) {
        QStringList valores;
        for (const LecturaRuc &lectura : lecturas)
            valores.append(*lectura.dv + u' ' + nombreTipo(lectura.tipo));
        calculado = valores.join(QStringLiteral(", "));
    }
    return QStringLiteral("DV no corresponde al RUC (calculado: %1)").arg(calculado);
}

} // namespace

QList<LecturaRuc> lecturasRuc(const QString &ruc)
{
    const std::optional<PartesRuc> partes = partesDe(ruc);
    if (!partes)
        return {};
    if (partes->letras.isEmpty())
        return lecturasNumericas(*partes);
    return lecturasConLetras(*partes);
}

VerificacionDv verificaDv(const QString &ruc, const QString &dv)
{
    const QString dvRecortado = recortado(dv);
    // Tested before padding, which would turn an empty DV into "00" and compare it as if typed.
    if (recortado(ruc).isEmpty() || dvRecortado.isEmpty())
        return {EstadoDv::Vacio, QString()};
    const QList<LecturaRuc> lecturas = lecturasRuc(ruc);
    // A one-digit DV stands for "0N". Anything else but two digits stays as typed and so
    // equals no computed DV.
    const QString escrito = rellena(dvRecortado, 2);
    const auto coincide = [&](const LecturaRuc &lectura) { return lectura.dv == escrito; };
    // One match is enough, even when another reading has no value. For 8-274-123456 the cédula is
    // not computed, yet the legal entity's DV is accepted; a different DV ends as not verifiable
    // instead of wrong.
    if (std::any_of(lecturas.begin(), lecturas.end(), coincide))
        return {EstadoDv::Correcto, QStringLiteral("DV correcto")};
    // Without every plausible value the number cannot be said not to match.
    const auto sinValor = [](const LecturaRuc &lectura) { return !lectura.dv.has_value(); };
    if (lecturas.isEmpty() || std::any_of(lecturas.begin(), lecturas.end(), sinValor))
        return {EstadoDv::NoVerificable, QStringLiteral("RUC no verificable")};
    return {EstadoDv::NoCorresponde, textoNoCorresponde(lecturas)};
}
