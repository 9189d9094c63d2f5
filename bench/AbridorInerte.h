#pragma once

#include "functions/AbridorTexto.h"

// The main window wants an editor opener; the benchmarks never press its button.
class AbridorInerte : public AbridorTexto
{
public:
    bool abre(const QString &, QWidget *) override { return true; }
};
