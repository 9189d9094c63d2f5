#pragma once

#include "korvfi32/korvfi32.h"

#include <QString>

// The library's twelve entry points taken straight from dlsym, with nothing of the program in
// between: what the library alone costs.
struct FuncionesDirectas
{
#define FUNCION_DIRECTA(nombre) decltype(&::nombre) nombre = nullptr;
    KORVFI32_FUNCTIONS(FUNCION_DIRECTA)
#undef FUNCION_DIRECTA

    // Throws std::runtime_error when the file does not load or lacks a function.
    static FuncionesDirectas de(const QString &ruta);
};
