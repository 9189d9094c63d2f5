/* A printer library with all twelve functions but those named by -DFALTA_<name>, to see the
 * binding refuse it and name them. With -DCON_DEPENDENCIA, Korvelan_FI_LecturaX calls into
 * AUSENTE.DLL, a library the tests keep out of the search path. */
#include "korvfi32/korvfi32.h"

#ifdef CON_DEPENDENCIA
/* Declared only for the build that needs it. As an import it puts AUSENTE.DLL in this library's
   import table, so Windows must find that DLL before it will load this one at all. */
__declspec(dllimport) int ausente(void);
#endif

#ifndef FALTA_Korvelan_FI_CGC_IE
/* Each function stands in its own #ifndef, so one -DFALTA_ flag removes one export and leaves the
   other eleven. Given -DFALTA_Korvelan_FI_RUCDV, for example, only Korvelan_FI_RUCDV is gone. */
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_CGC_IE(char *cgc, char *ie)
{
    (void)cgc;
    (void)ie;
    return 1;
}
#endif

#ifndef FALTA_Korvelan_FI_NumeroSerieMFD
/* Answers 1 but leaves serial untouched, so a caller sees whatever its buffer held before. The
   libraries built from here serve for testing refusals, not answers. */
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_NumeroSerieMFD(char *serial)
{
    (void)serial;
    return 1;
}
#endif

#ifndef FALTA_Korvelan_FI_ClichePropietario
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_ClichePropietario(char *header)
{
    (void)header;
    return 1;
}
#endif

#ifndef FALTA_Korvelan_FI_FechaHora
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_FechaHora(const char *dateTime, int flag)
{
    (void)dateTime;
    (void)flag;
    return 1;
}
#endif

#ifndef FALTA_Korvelan_FI_RUCDV
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_RUCDV(const char *ruc, const char *dv,
                                                    const char *clave)
{
    (void)ruc;
    (void)dv;
    (void)clave;
    return 1;
}
#endif

#ifndef FALTA_Korvelan_FI_ProgramaDescripcionCompNoFiscal
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_ProgramaDescripcionCompNoFiscal(int number,
                                                                              const char *text)
{
    (void)number;
    (void)text;
    return 1;
}
#endif

#ifndef FALTA_Korvelan_FI_CambiaSimboloMoneda
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_CambiaSimboloMoneda(const char *symbol)
{
    (void)symbol;
    return 1;
}
#endif

#ifndef FALTA_Korvelan_FI_ProgramaAlicuota
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_ProgramaAlicuota(const char *rate, int flag)
{
    (void)rate;
    (void)flag;
    return 1;
}
#endif

#ifndef FALTA_Korvelan_FI_ActivaDesactivaReporteZAutomatico
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_ActivaDesactivaReporteZAutomatico(int flag)
{
    (void)flag;
    return 1;
}
#endif

#ifndef FALTA_Korvelan_FI_HoraLimiteReporteZ
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_HoraLimiteReporteZ(const char *hour)
{
    (void)hour;
    return 1;
}
#endif

#ifndef FALTA_Korvelan_FI_ProgramaClicheMFD
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_ProgramaClicheMFD(const char *header)
{
    (void)header;
    return 1;
}
#endif

#ifndef FALTA_Korvelan_FI_LecturaX
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_LecturaX(void)
{
#ifdef CON_DEPENDENCIA
    /* This call is the reference that makes the linker record the import; the declaration alone
       would not. When AUSENTE.DLL is absent the load fails first, so this line is never reached.
       When it is present, the answer is still 1. */
    return ausente();
#else
    return 1;
#endif
}
#endif
