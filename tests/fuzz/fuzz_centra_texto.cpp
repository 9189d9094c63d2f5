// Centra_Texto with any text and any width from 1 to 4096.
#include "fiscalization/CentraTexto.h"
#include "printer/Cp1252.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int anchoMaximo = 4096;

// A trap ends the process whatever the build type, and the fuzzer keeps the input as a crash.
void exige(bool condicion)
{
    if (!condicion)
        __builtin_trap();
}

// True for an empty string too, as when the text fills the line.
bool soloEspacios(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

// The text whole between spaces, the odd one in front; or its first ancho characters.
void compruebaLinea(const QString &linea, const QString &texto, int ancho)
{
    exige(linea.size() == ancho);
    if (texto.size() > ancho) {
        exige(linea == texto.left(ancho));
        return;
    }
    // For "A" in 48 columns: sobra is 47, delante is 47 - 23 = 24, and 23 spaces follow.
    const qsizetype sobra = ancho - texto.size();
    const qsizetype delante = sobra - sobra / 2;
    exige(linea.mid(delante, texto.size()) == texto);
    exige(soloEspacios(linea.left(delante)));
    exige(soloEspacios(linea.mid(delante + texto.size())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t tamano)
{
    // Two bytes give the width; with exactly two the text is empty.
    if (tamano < 2)
        return 0;
    // High byte first: 0x0000 gives 1, 0x0FFF gives 4096 and 0x1000 wraps to 1.
    const int ancho = 1 + (datos[0] << 8 | datos[1]) % anchoMaximo;
    const QString texto = Cp1252::decodifica(
        QByteArray(reinterpret_cast<const char *>(datos + 2), qsizetype(tamano) - 2));
    compruebaLinea(Centra_Texto(texto, ancho), texto, ancho);
    return 0;
}
