#pragma once

#include "fiscalization/Avance.h"

#include <QList>

#include <functional>

// Writes down every task announced, and how often the work was ended.
class AvanceGrabado : public Avance
{
public:
    QList<Tarea> tareas;
    int terminados = 0;
    std::function<void(const Tarea &)> alAnunciar;

    void antesDeLlamar(const Tarea &tarea) override
    {
        tareas.append(tarea);
        if (alAnunciar)
            alAnunciar(tarea);
    }
    void termina() override { ++terminados; }
};
