/*
 * Implements Reloj with the real time and real pauses.
 */
#pragma once

#include "fiscalization/Reloj.h"

class RelojSistema : public Reloj
{
public:
    QDateTime ahora() override;
    void espera(int milisegundos) override;
};
