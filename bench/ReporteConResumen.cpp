#include "ReporteConResumen.h"

#include <cstdio>
#include <utility>

namespace {

double segundosPorIteracion(const benchmark::BenchmarkReporter::Run &corrida)
{
    // The adjusted time is per iteration and in the run's own unit, and the multiplier is that
    // unit's count in a second: 250 ns gives 250 / 1e9 s.
    return corrida.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(corrida.time_unit);
}

std::string duracion(double segundos)
{
    const char *unidad = "s";
    double valor = segundos;
    // Moves to a smaller unit until the value reaches 1: 0.00025 s becomes 0.25 ms, then 250 us.
    // Anything under a nanosecond stays in ns, as a fraction.
    for (const char *menor : {"ms", "us", "ns"}) {
        if (valor >= 1)
            break;
        valor *= 1000;
        unidad = menor;
    }
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.3g %s", valor, unidad);
    return texto;
}

double enMedida(Comparacion::Medida medida, double programa, double base, double veces)
{
    switch (medida) {
    case Comparacion::Medida::Veces:
        return veces;
    case Comparacion::Medida::Sobrecarga:
        break;
    case Comparacion::Medida::EnUnSegundo:
        return (programa - base) / 1.0 * 100;
    }
    return (veces - 1) * 100;
}

std::string enSuMedida(Comparacion::Medida medida, double valor)
{
    char texto[32];
    if (medida == Comparacion::Medida::Veces)
        std::snprintf(texto, sizeof texto, "%.2f x", valor);
    else if (medida == Comparacion::Medida::EnUnSegundo)
        std::snprintf(texto, sizeof texto, "%+.3f %%", valor);
    else
        std::snprintf(texto, sizeof texto, "%+.2f %%", valor);
    return texto;
}

std::string objetivo(const Comparacion &comparacion, double valor)
{
    if (!comparacion.objetivo)
        return "";
    // A target in times includes its limit, while one in percent must be beaten. The unrounded
    // value is compared, so 4.999 prints as +5.00 % and still meets a target of 5.
    const bool cumple = comparacion.medida == Comparacion::Medida::Veces
                            ? valor <= *comparacion.objetivo
                            : valor < *comparacion.objetivo;
    const char *signo = comparacion.medida == Comparacion::Medida::Veces ? "<=" : "<";
    return std::string(signo) + " " + enSuMedida(comparacion.medida, *comparacion.objetivo) +
           (cumple ? "  met" : "  NOT met");
}

// The run's time under its name, and each counter under "name.counter".
void anota(std::map<std::string, double> &valores, const benchmark::BenchmarkReporter::Run &corrida)
{
    // The function name leaves out the arguments, so runs of one function with different arguments
    // share a key and the last one stays.
    const std::string &nombre = corrida.run_name.function_name;
    valores[nombre] = segundosPorIteracion(corrida);
    // A benchmark timed by enTurnos thus leaves "name.base" and "name.razon" beside its own time.
    for (const auto &[contador, valor] : corrida.counters)
        valores[nombre + "." + contador] = valor;
}

std::string fila(const Comparacion &comparacion, double programa, double base, double veces)
{
    const double valor = enMedida(comparacion.medida, programa, base, veces);
    char texto[200];
    std::snprintf(texto, sizeof texto, "%-44s %10s %10s %10s  %s\n", comparacion.figura.c_str(),
                  duracion(programa).c_str(), duracion(base).c_str(),
                  enSuMedida(comparacion.medida, valor).c_str(),
                  objetivo(comparacion, valor).c_str());
    return texto;
}

} // namespace

ReporteConResumen::ReporteConResumen(std::vector<Comparacion> comparaciones)
    : comparaciones_(std::move(comparaciones))
{
}

void ReporteConResumen::ReportRuns(const std::vector<Run> &corridas)
{
    ConsoleReporter::ReportRuns(corridas);
    for (const Run &corrida : corridas) {
        // Repetitions arrive here one by one, each replacing the last; of the aggregates, only the
        // median is kept.
        if (corrida.run_type == Run::RT_Iteration)
            anota(unicas_, corrida);
        else if (corrida.aggregate_name == "median")
            anota(medianas_, corrida);
    }
}

std::optional<double> ReporteConResumen::valor(const std::string &nombre) const
{
    // The median wins where there is one; a benchmark run without repetitions has only its single
    // figure.
    if (const auto mediana = medianas_.find(nombre); mediana != medianas_.end())
        return mediana->second;
    if (const auto unica = unicas_.find(nombre); unica != unicas_.end())
        return unica->second;
    return std::nullopt;
}

void ReporteConResumen::imprimeResumen(std::ostream &salida) const
{
    char cabecera[160];
    std::snprintf(cabecera, sizeof cabecera, "\n%-44s %10s %10s %10s  %s\n", "figure", "program",
                  "baseline", "ratio", "target");
    salida << cabecera << std::string(100, '-') << '\n';
    for (const Comparacion &comparacion : comparaciones_) {
        const auto programa = valor(comparacion.programa);
        const auto base = valor(comparacion.base);
        // A benchmark that was not run, as when filtered out, leaves its row out of the table.
        if (!programa || !base)
            continue;
        if (const auto veces = razon(comparacion, *programa, *base))
            salida << fila(comparacion, *programa, *base, *veces);
    }
}

std::optional<double> ReporteConResumen::razon(const Comparacion &comparacion, double programa,
                                               double base) const
{
    // Without a named ratio the two figures are divided; a named one that was not recorded gives
    // no value, and so no row.
    if (comparacion.razon.empty())
        return programa / base;
    return valor(comparacion.razon);
}
