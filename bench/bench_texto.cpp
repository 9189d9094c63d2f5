// Header centring and the Windows-1252 conversions on one 48-column line, beside a plain copy
// of a line that long.
#include "fiscalization/CentraTexto.h"
#include "printer/Cp1252.h"
#include "printer/ImpresoraFiscal.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

constexpr int anchoLinea = ImpresoraFiscal::anchoLinea;

const QString nombre = QStringLiteral("FERRETERÍA EL CLAVO, S.A.");
// 48 characters, with letters from both halves of the code page's upper range.
const QString lineaCompleta = QStringLiteral("FERRETERÍA “EL CLAVO” — CALLE 50, Nº 13, ÑANDÚ €");

void BM_CopiaLinea(benchmark::State &estado)
{
    for (auto _ : estado) {
        QString copia(lineaCompleta.constData(), lineaCompleta.size());
        benchmark::DoNotOptimize(copia);
    }
}

void BM_Centra_Texto(benchmark::State &estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(Centra_Texto(nombre, anchoLinea));
}

void BM_codifica(benchmark::State &estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(Cp1252::codifica(lineaCompleta));
}

void BM_decodifica(benchmark::State &estado)
{
    const QByteArray bytes = Cp1252::codifica(lineaCompleta);
    for (auto _ : estado)
        benchmark::DoNotOptimize(Cp1252::decodifica(bytes));
}

} // namespace

BENCHMARK(BM_CopiaLinea)->UseRealTime();
BENCHMARK(BM_Centra_Texto)->UseRealTime();
BENCHMARK(BM_codifica)->UseRealTime();
BENCHMARK(BM_decodifica)->UseRealTime();
