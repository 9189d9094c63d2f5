#pragma once

#include "korvfi32/korvfi32.h"
#include "printer/ImpresoraFiscal.h"

#include <QString>

#include <array>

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

// Raw answer buffers, as a C caller of the library would keep them.
struct RespuestasDirectas
{
    std::array<char, ImpresoraFiscal::capacidadCgc + 1> cgc{};
    std::array<char, ImpresoraFiscal::capacidadIe + 1> ie{};
    std::array<char, ImpresoraFiscal::capacidadSerie + 1> serie{};
    std::array<char, ImpresoraFiscal::capacidadCliche + 1> cliche{};
};
