#pragma once

#include "fiscalization/Reloj.h"

#include <QList>

#include <functional>

// Tells the instants the test lists, one per reading (the last one again once they run out),
// and does not pause: it writes each pause down and tells alEsperar, if set.
class RelojFijo : public Reloj
{
public:
    QList<QDateTime> instantes;
    QList<int> pausas;
    std::function<void(int)> alEsperar;
    qsizetype lecturas() const { return lecturas_; }

    QDateTime ahora() override;
    void espera(int milisegundos) override;

private:
    qsizetype lecturas_ = 0;
};
