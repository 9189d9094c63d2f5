#pragma once

#include "fiscalization/RelojSistema.h"

// The system clock without the pause after the Z-report setting: a benchmark times the work,
// not a fixed sleep.
class RelojSinPausa : public RelojSistema
{
public:
    void espera(int) override {}
};
