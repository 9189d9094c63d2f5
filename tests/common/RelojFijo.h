#pragma once

#include "fiscalization/Reloj.h"

#include <QList>

// Tells the instants the test lists, one per reading (the last one again once they run out),
// and only writes pauses down.
class RelojFijo : public Reloj
{
public:
    QList<QDateTime> instantes;
    QList<int> pausas;

    QDateTime ahora() override;
    void espera(int milisegundos) override { pausas << milisegundos; }

private:
    qsizetype lecturas_ = 0;
};
