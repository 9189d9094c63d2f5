// Any bytes a library may leave in an answer buffer, read back as the program reads them:
// respuesta(), Windows-1252 decoding and the window's trimming.
#include "fiscalization/TextoRecortado.h"
#include "printer/BufferTexto.h"
#include "printer/Cp1252.h"
#include "printer/ImpresoraFiscal.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::array capacidades = {ImpresoraFiscal::capacidadCgc, ImpresoraFiscal::capacidadIe,
                                    ImpresoraFiscal::capacidadSerie,
                                    ImpresoraFiscal::capacidadCliche};

void exige(bool condicion)
{
    if (!condicion)
        __builtin_trap();
}

bool indefinido(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// Up to the first zero byte; with none, what was written and the buffer's blank rest.
QByteArray respuestaEsperada(const QByteArray &escrito, int capacidad)
{
    const qsizetype cero = escrito.indexOf('\0');
    if (cero >= 0)
        return escrito.left(cero);
    return escrito + QByteArray(capacidad - escrito.size(), ' ');
}

void compruebaRespuesta(const QByteArray &respuesta, const QByteArray &escrito, int capacidad)
{
    exige(respuesta.size() <= capacidad);
    exige(!respuesta.contains('\0'));
    exige(respuesta == respuestaEsperada(escrito, capacidad));
}

// One character per byte: the same code below 0x80 and from 0xA0 and for the undefined five,
// and a character past Latin-1 for the rest of 0x80-0x9F.
void compruebaDecodificado(const QString &texto, const QByteArray &respuesta)
{
    exige(texto.size() == respuesta.size());
    for (qsizetype i = 0; i < respuesta.size(); ++i) {
        const unsigned char byte = respuesta[i];
        const char16_t codigo = texto[i].unicode();
        if (byte < 0x80 || byte >= 0xA0 || indefinido(byte))
            exige(codigo == byte);
        else
            exige(codigo > 0xFF);
    }
}

// Every answer goes back to the printer byte for byte.
void compruebaRecodificado(const QString &texto, const QByteArray &respuesta)
{
    try {
        exige(Cp1252::codifica(texto) == respuesta);
    } catch (const Cp1252::ErrorCodificacion &) {
        exige(false);
    }
}

bool blanco(QChar caracter)
{
    return caracter.unicode() <= 32;
}

// The trimmed text starts at the first character above 32 and keeps everything up to the last.
void compruebaRecortado(const QString &recorte, const QString &texto)
{
    const auto primero = std::find_if_not(texto.begin(), texto.end(), blanco);
    if (recorte.isEmpty()) {
        exige(primero == texto.end());
        return;
    }
    const qsizetype inicio = primero - texto.begin();
    exige(texto.mid(inicio, recorte.size()) == recorte);
    exige(!blanco(recorte.back()));
    const QString resto = texto.mid(inicio + recorte.size());
    exige(std::all_of(resto.begin(), resto.end(), blanco));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t tamano)
{
    if (tamano == 0)
        return 0;
    const int capacidad = capacidades[datos[0] % capacidades.size()];
    const QByteArray escrito(reinterpret_cast<const char *>(datos + 1),
                             std::min<qsizetype>(qsizetype(tamano) - 1, capacidad));

    BufferTexto buffer(capacidad);
    std::memcpy(buffer.datos(), escrito.constData(), escrito.size());
    const QByteArray respuesta = buffer.respuesta();
    compruebaRespuesta(respuesta, escrito, capacidad);

    const QString texto = Cp1252::decodifica(respuesta);
    compruebaDecodificado(texto, respuesta);
    compruebaRecodificado(texto, respuesta);
    compruebaRecortado(recortado(texto), texto);
    return 0;
}
