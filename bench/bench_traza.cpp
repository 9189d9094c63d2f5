// What the trace costs a library call: the call through the seam that records it, its line kept
// in the trace and appended and synced to a day's log on disk, in turns with the same call made
// straight to a printer that answers at once.
#include "EnTurnos.h"
#include "fiscalization/DiarioArchivo.h"
#include "fiscalization/ImpresoraAnunciada.h"
#include "fiscalization/RelojSistema.h"
#include "fiscalization/Traza.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

// Every call answered 1 at once: the printer takes no time, the trace all of it.
class ImpresoraInmediata : public ImpresoraFiscal
{
public:
    int Korvelan_FI_CGC_IE(BufferTexto &, BufferTexto &) override { return 1; }
    int Korvelan_FI_NumeroSerieMFD(BufferTexto &) override { return 1; }
    int Korvelan_FI_ClichePropietario(BufferTexto &) override { return 1; }
    int Korvelan_FI_FechaHora(const QByteArray &, int) override { return 1; }
    int Korvelan_FI_RUCDV(const QByteArray &, const QByteArray &, const QByteArray &) override
    {
        return 1;
    }
    int Korvelan_FI_ProgramaDescripcionCompNoFiscal(int, const QByteArray &) override { return 1; }
    int Korvelan_FI_CambiaSimboloMoneda(const QByteArray &) override { return 1; }
    int Korvelan_FI_ProgramaAlicuota(const QByteArray &, int) override { return 1; }
    int Korvelan_FI_ActivaDesactivaReporteZAutomatico(int) override { return 1; }
    int Korvelan_FI_HoraLimiteReporteZ(const QByteArray &) override { return 1; }
    int Korvelan_FI_ProgramaClicheMFD(const QByteArray &) override { return 1; }
    int Korvelan_FI_LecturaX() override { return 1; }
};

// As the window's: each call on the trace, nothing shown.
class AvanceTrazado : public Avance
{
public:
    explicit AvanceTrazado(Traza &traza) : traza_(traza) {}

    void empieza() override { traza_.empieza(); }
    void antesDeLlamar(const Tarea &) override {}
    void anota(const LlamadaTrazada &llamada) override { traza_.anota(llamada); }
    void termina() override {}

private:
    Traza &traza_;
};

// The identity's call, the longest line, with the key the trace hides.
void BM_LlamadaTrazada(benchmark::State &estado)
{
    // Beside the benchmark, on a disk as the state folder is: in memory the sync would cost
    // nothing.
    QTemporaryDir carpeta(QDir(QCoreApplication::applicationDirPath()).filePath("traza-XXXXXX"));
    RelojSistema reloj;
    DiarioArchivo diario(carpeta.filePath(QStringLiteral("registro")), reloj.ahora().date());
    Traza traza(reloj, diario, {QStringLiteral("Programa: bench")});
    if (!carpeta.isValid() || traza.diarioPerdido())
        estado.SkipWithError("the day's log cannot be written beside the benchmark");
    AvanceTrazado avance(traza);
    ImpresoraInmediata impresora;
    ImpresoraAnunciada anunciada(impresora, avance, lecturaImpresora());
    const auto llama = [](ImpresoraFiscal &destino) {
        return destino.Korvelan_FI_RUCDV("155625946-2-2016", "00", "CLAVE-01");
    };
    enTurnos(
        estado, [&] { avance.empieza(); }, [&] { return llama(anunciada); },
        [&] { return llama(impresora); });
    if (traza.diarioPerdido())
        estado.SkipWithError("a line of the day's log was not written");
}

} // namespace

BENCHMARK(BM_LlamadaTrazada)->Unit(benchmark::kMicrosecond)->UseManualTime();
