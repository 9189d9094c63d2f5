#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Seconds that accion takes; what it returns is destroyed after the clock has stopped.
template <typename Accion> double cronometra(Accion &accion)
{
    const auto inicio = std::chrono::steady_clock::now();
    auto resultado = accion();
    const auto fin = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(resultado);
    return std::chrono::duration<double>(fin - inicio).count();
}

// Times programa and base in turns, the first one swapped at every iteration, so both share the
// machine's noisy moments and neither always finds the caches as the other left them. prepara
// runs untimed before each. The figure's time is programa's; base's goes to the counter "base",
// and "razon" is programa's total over base's, which the repetitions' median keeps steadier
// than a ratio of the two medians. Register with UseManualTime().
template <typename Prepara, typename Programa, typename Base>
void enTurnos(benchmark::State &estado, Prepara prepara, Programa programa, Base base)
{
    const auto turno = [&prepara](auto &accion) {
        prepara();
        return cronometra(accion);
    };
    double segundosBase = 0;
    double totalPrograma = 0;
    bool programaPrimero = true;
    for (auto _ : estado) {
        double segundosPrograma = 0;
        if (programaPrimero) {
            segundosPrograma = turno(programa);
            segundosBase += turno(base);
        } else {
            segundosBase += turno(base);
            segundosPrograma = turno(programa);
        }
        estado.SetIterationTime(segundosPrograma);
        totalPrograma += segundosPrograma;
        programaPrimero = !programaPrimero;
    }
    if (estado.error_occurred())
        return;
    estado.counters["base"] = benchmark::Counter(segundosBase, benchmark::Counter::kAvgIterations);
    estado.counters["razon"] = totalPrograma / segundosBase;
}
