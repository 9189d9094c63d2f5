#include "printer/Cp1252.h"

#include <QList>

#include <algorithm>
#include <array>

namespace Cp1252 {
namespace {

// What bytes 0x80 to 0x9F stand for. The five the code page leaves undefined stand for the C1
// control of the same code, as Windows converts them, so an answer goes back byte for byte.
constexpr std::array<char16_t, 32> caracteresAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr unsigned char primerAlto = 0x80;
constexpr unsigned char finAltos = 0xA0;

bool mismoCodigo(char16_t codigo)
{
    return codigo < primerAlto || (codigo >= finAltos && codigo <= 0xFF);
}

// The whole character at posicion: a surrogate pair is one character.
QString caracterEn(const QString &texto, qsizetype posicion)
{
    const bool par = texto[posicion].isHighSurrogate() && posicion + 1 < texto.size() &&
                     texto[posicion + 1].isLowSurrogate();
    return texto.mid(posicion, par ? 2 : 1);
}

// The byte for a character the code page has, or nothing.
int byteDe(QChar caracter)
{
    const char16_t codigo = caracter.unicode();
    if (mismoCodigo(codigo))
        return codigo;
    const auto encontrado = std::find(caracteresAltos.begin(), caracteresAltos.end(), codigo);
    if (encontrado == caracteresAltos.end())
        return -1;
    return primerAlto + int(encontrado - caracteresAltos.begin());
}

} // namespace

ErrorCodificacion::ErrorCodificacion(const QString &caracter)
    : std::runtime_error(QStringLiteral("El carácter %1 no existe en la página de códigos "
                                        "Windows-1252")
                             .arg(nombreDe(caracter))
                             .toStdString()),
      caracter_(caracter)
{
}

QString nombreDe(const QString &caracter)
{
    const QList<uint> puntos = caracter.toUcs4();
    const uint punto = puntos.isEmpty() ? 0 : puntos.first();
    return QStringLiteral("«%1» (U+%2)")
        .arg(caracter)
        .arg(punto, 4, 16, QLatin1Char('0'))
        .toUpper();
}

bool representable(QChar caracter)
{
    return byteDe(caracter) >= 0;
}

bool imprimible(QChar caracter)
{
    const char16_t codigo = caracter.unicode();
    const bool control = codigo < 0x20 || (codigo >= 0x7F && codigo < finAltos);
    return representable(caracter) && !control;
}

QByteArray codifica(const QString &texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (qsizetype posicion = 0; posicion < texto.size(); ++posicion) {
        const int byte = byteDe(texto[posicion]);
        if (byte < 0)
            throw ErrorCodificacion(caracterEn(texto, posicion));
        bytes.append(char(byte));
    }
    return bytes;
}

QString decodifica(const QByteArray &bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (char byte : bytes) {
        const unsigned char codigo = byte;
        texto.append(
            QChar(mismoCodigo(codigo) ? char16_t(codigo) : caracteresAltos[codigo - primerAlto]));
    }
    return texto;
}

} // namespace Cp1252
