#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A figure of the program set against its baseline.
struct Comparacion
{
    enum class Medida
    {
        Veces,      // program / baseline
        Sobrecarga, // (program - baseline) / baseline, in %
        // (program - baseline) over a call of one second, in %: what a cost measured per call
        // adds where the printer takes a second to answer each one
        EnUnSegundo
    };

    std::string figura;
    std::string programa; // benchmark names, or "name.counter"
    std::string base;
    std::string razon; // the counter with program / baseline; empty: the ratio of the two
    Medida medida;
    std::optional<double> objetivo; // the most the ratio should reach, in its own measure
};

// Google Benchmark's console output, then a table with each figure beside its baseline. Times
// are the median over repetitions when there are several, else the single run; a counter
// counts as a time in seconds or as a ratio.
class ReporteConResumen : public benchmark::ConsoleReporter
{
public:
    explicit ReporteConResumen(std::vector<Comparacion> comparaciones);

    void ReportRuns(const std::vector<Run> &corridas) override;
    void imprimeResumen(std::ostream &salida) const;

private:
    std::optional<double> valor(const std::string &nombre) const;
    std::optional<double> razon(const Comparacion &comparacion, double programa, double base) const;

    std::vector<Comparacion> comparaciones_;
    std::map<std::string, double> medianas_;
    std::map<std::string, double> unicas_;
};
