#pragma once

#include "fiscalization/Avance.h"

#include <QList>

#include <functional>

// Writes down every task announced, every call told, and how often the work began and ended.
class AvanceGrabado : public Avance
{
public:
    QList<Tarea> tareas;
    QList<LlamadaTrazada> llamadas;
    int empezados = 0;
    int terminados = 0;
    std::function<void(const Tarea &)> alAnunciar;

    void empieza() override { ++empezados; }
    void antesDeLlamar(const Tarea &tarea) override
    {
        tareas.append(tarea);
        if (alAnunciar)
            alAnunciar(tarea);
    }
    void anota(const LlamadaTrazada &llamada) override { llamadas.append(llamada); }
    void termina() override { ++terminados; }
};
