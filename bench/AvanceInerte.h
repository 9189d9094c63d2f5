#pragma once

#include "fiscalization/Avance.h"

// The fiscalization wants to tell someone of its calls; the benchmarks have no window to show
// them on.
class AvanceInerte : public Avance
{
public:
    void empieza() override {}
    void antesDeLlamar(const Tarea &) override {}
    void anota(const LlamadaTrazada &) override {}
    void termina() override {}
};
