// Runs every benchmark, then prints each figure beside its baseline.
#include "ImpresoraVirtual.h"
#include "ReporteConResumen.h"
#include "app/CopiaUnica.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Medida = Comparacion::Medida;

// A figure timed in turns with its baseline has the baseline in its counter "base" and the
// ratio in "razon".
const std::vector<Comparacion> comparaciones = {
    {"main window TfrmMenu, pixmap cache emptied", "BM_TfrmMenu/cache_vaciada",
     "BM_TfrmMenu/cache_vaciada.base", "BM_TfrmMenu/cache_vaciada.razon", Medida::Veces, 1.25},
    {"main window TfrmMenu, pixmap cache kept", "BM_TfrmMenu/cache_conservada",
     "BM_TfrmMenu/cache_conservada.base", "BM_TfrmMenu/cache_conservada.razon", Medida::Veces,
     1.25},
    {"functions dialog TfFuncion, cache emptied", "BM_TfFuncion/cache_vaciada",
     "BM_TfFuncion/cache_vaciada.base", "BM_TfFuncion/cache_vaciada.razon", Medida::Veces, 1.25},
    {"functions dialog TfFuncion, cache kept", "BM_TfFuncion/cache_conservada",
     "BM_TfFuncion/cache_conservada.base", "BM_TfFuncion/cache_conservada.razon", Medida::Veces,
     1.25},
    {"identity refresh leeIdentidad, program part", "BM_leeIdentidad", "BM_leeIdentidad.base",
     "BM_leeIdentidad.razon", Medida::Sobrecarga, 5.0},
    {"fiscalization ejecuta, program part", "BM_Fiscalizacion", "BM_Fiscalizacion.base",
     "BM_Fiscalizacion.razon", Medida::Sobrecarga, 5.0},
    {"library call, traced and logged",
     "BM_LlamadaTrazada",
     "BM_LlamadaTrazada.base",
     "BM_LlamadaTrazada.razon",
     Medida::Veces,
     {}},
    {"trace on a call of 1 s, %", "BM_LlamadaTrazada", "BM_LlamadaTrazada.base", "",
     Medida::EnUnSegundo, 1.0},
    {"Centra_Texto, 48 columns", "BM_Centra_Texto", "BM_CopiaLinea", "", Medida::Veces, {}},
    {"Cp1252::codifica, 48 characters", "BM_codifica", "BM_CopiaLinea", "", Medida::Veces, {}},
    {"Cp1252::decodifica, 48 bytes", "BM_decodifica", "BM_CopiaLinea", "", Medida::Veces, {}},
};

// Repetitions in random order, so that a figure and its baseline share the machine's noisy
// moments and the medians can be compared. Given first, so the command line overrides them.
std::vector<char *> conRepeticiones(int argc, char *argv[])
{
    static char intercaladas[] = "--benchmark_enable_random_interleaving=true";
    static char repeticiones[] = "--benchmark_repetitions=9";
    static char tiempo[] = "--benchmark_min_time=0.1";
    static char soloResumen[] = "--benchmark_report_aggregates_only=true";
    std::vector<char *> argumentos = {argv[0], intercaladas, repeticiones, tiempo, soloResumen};
    argumentos.insert(argumentos.end(), argv + 1, argv + argc);
    argumentos.push_back(nullptr);
    return argumentos;
}

// Debian's benchmark library warns at every run that it was built as DEBUG; whoever reads the
// figures is told, beside the warning, what it concerns.
class ReporteExplicado : public ReporteConResumen
{
public:
    using ReporteConResumen::ReporteConResumen;

    bool ReportContext(const Context &contexto) override
    {
        std::ostream &error = GetErrorStream();
        std::ostringstream texto;
        SetErrorStream(&texto);
        const bool sigue = ReporteConResumen::ReportContext(contexto);
        SetErrorStream(&error);
        error << conExplicacion(texto.str());
        return sigue;
    }

private:
    static std::string conExplicacion(std::string texto)
    {
        const std::string aviso = "Library was built as DEBUG. Timings may be affected.\n";
        const std::size_t donde = texto.find(aviso);
        if (donde != std::string::npos)
            texto.insert(donde + aviso.size(),
                         "    Debian builds Google Benchmark itself without NDEBUG: this concerns "
                         "the harness, not the code measured (bench/README.md).\n");
        return texto;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A root shell has no session folder: the program's own, so that Qt has nothing to warn of.
    CopiaUnica::preparaSesion();
    QApplication aplicacion(argc, argv);
    Q_INIT_RESOURCE(recursos); // the logos, for the bare window as much as for the program's

    std::vector<char *> argumentos = conRepeticiones(argc, argv);
    int cuenta = int(argumentos.size()) - 1;
    benchmark::Initialize(&cuenta, argumentos.data());
    if (benchmark::ReportUnrecognizedArguments(cuenta, argumentos.data()))
        return 1;

    try {
        impresoraVirtual();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        return 1;
    }
    ReporteExplicado reporte(comparaciones);
    benchmark::RunSpecifiedBenchmarks(&reporte);
    reporte.imprimeResumen(std::cout);
    benchmark::Shutdown();
    return 0;
}
