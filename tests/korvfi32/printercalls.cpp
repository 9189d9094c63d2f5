/*
 * Supplies valid calls to the library: a table that tests walk to run each entry point in turn,
 * and a sequence that programs the printer except for its identity. Both act on whatever folders
 * the environment names at that moment, so a PrinterFolders has to be alive before they are used.
 */
#include "printercalls.h"

#include "korvfi32/korvfi32.h"

namespace PrinterCalls {

const QList<NamedCall> &everyFunction()
{
    // Built once, on the first call, so the returned reference stays valid. Korvelan_FI_CGC_IE
    // splits the one block in two: its second answer starts at byte 32, so the first must fit
    // below that with its terminator.
    static const QList<NamedCall> calls = {
        {"Korvelan_FI_CGC_IE",
         [](char *answers) { return Korvelan_FI_CGC_IE(answers, answers + 32); }},
        {"Korvelan_FI_NumeroSerieMFD",
         [](char *answers) { return Korvelan_FI_NumeroSerieMFD(answers); }},
        {"Korvelan_FI_ClichePropietario",
         [](char *answers) { return Korvelan_FI_ClichePropietario(answers); }},
        {"Korvelan_FI_FechaHora", [](char *) { return Korvelan_FI_FechaHora("010125080000", 0); }},
        {"Korvelan_FI_RUCDV",
         [](char *) { return Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE1"); }},
        {"Korvelan_FI_ProgramaDescripcionCompNoFiscal",
         [](char *) { return Korvelan_FI_ProgramaDescripcionCompNoFiscal(1, "NOTA"); }},
        {"Korvelan_FI_CambiaSimboloMoneda",
         [](char *) { return Korvelan_FI_CambiaSimboloMoneda("B/."); }},
        {"Korvelan_FI_ProgramaAlicuota",
         [](char *) { return Korvelan_FI_ProgramaAlicuota("0700", 0); }},
        {"Korvelan_FI_ActivaDesactivaReporteZAutomatico",
         [](char *) { return Korvelan_FI_ActivaDesactivaReporteZAutomatico(1); }},
        {"Korvelan_FI_HoraLimiteReporteZ",
         [](char *) { return Korvelan_FI_HoraLimiteReporteZ("22"); }},
        {"Korvelan_FI_ProgramaClicheMFD",
         [](char *) { return Korvelan_FI_ProgramaClicheMFD("TIENDA\n"); }},
        {"Korvelan_FI_LecturaX", [](char *) { return Korvelan_FI_LecturaX(); }},
    };
    return calls;
}

bool programEverythingButIdentity()
{
    // The chain stops at the first call that does not return 1, so false can mean a
    // half-programmed printer. Tests search the memory file for the first header line, so changing
    // that text here means changing it there.
    return Korvelan_FI_FechaHora("150625103000", 0) == 1 &&
           Korvelan_FI_ProgramaDescripcionCompNoFiscal(1, "NOTA DE CREDITO") == 1 &&
           Korvelan_FI_ProgramaDescripcionCompNoFiscal(3, "DEVOLUCION") == 1 &&
           Korvelan_FI_CambiaSimboloMoneda("B/.") == 1 &&
           Korvelan_FI_ProgramaAlicuota("0700", 0) == 1 &&
           Korvelan_FI_ProgramaAlicuota("1000", 0) == 1 &&
           Korvelan_FI_ActivaDesactivaReporteZAutomatico(0) == 1 &&
           Korvelan_FI_HoraLimiteReporteZ("23") == 1 &&
           Korvelan_FI_ProgramaClicheMFD("TIENDA LA ESQUINA\nCALLE 50\n") == 1;
}

} // namespace PrinterCalls
