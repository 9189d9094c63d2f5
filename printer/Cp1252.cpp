#include "printer/Cp1252.h"

#include <algorithm>
#include <array>

namespace Cp1252 {
namespace {

constexpr char16_t indefinido = 0;

// What bytes 0x80 to 0x9F stand for; the code page leaves five of them undefined.
constexpr std::array<char16_t, 32> caracteresAltos = {
    0x20AC,     indefinido, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020, 0x2021,
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, indefinido, 0x017D, indefinido,
    indefinido, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013, 0x2014,
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, indefinido, 0x017E, 0x0178};

constexpr unsigned char primerAlto = 0x80;
constexpr unsigned char finAltos = 0xA0;

bool mismoCodigo(char16_t codigo)
{
    return codigo < primerAlto || (codigo >= finAltos && codigo <= 0xFF);
}

QString describe(QChar caracter)
{
    return QStringLiteral("U+%1").arg(caracter.unicode(), 4, 16, QLatin1Char('0')).toUpper();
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

ErrorCodificacion::ErrorCodificacion(QChar caracter)
    : std::runtime_error(
          QStringLiteral("El carácter %1 (%2) no existe en la página de códigos Windows-1252")
              .arg(caracter, describe(caracter))
              .toStdString())
{
}

bool representable(QChar caracter)
{
    return byteDe(caracter) >= 0;
}

bool imprimible(QChar caracter)
{
    const char16_t codigo = caracter.unicode();
    return representable(caracter) && codigo >= 0x20 && codigo != 0x7F;
}

QByteArray codifica(const QString &texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (QChar caracter : texto) {
        const int byte = byteDe(caracter);
        if (byte < 0)
            throw ErrorCodificacion(caracter);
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
        if (mismoCodigo(codigo))
            texto.append(QChar(codigo));
        else if (const char16_t alto = caracteresAltos[codigo - primerAlto]; alto != indefinido)
            texto.append(QChar(alto));
        else
            texto.append(QChar::ReplacementCharacter);
    }
    return texto;
}

} // namespace Cp1252
