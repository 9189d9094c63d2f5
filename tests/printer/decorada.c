/* A printer library whose twelve functions answer 1, exported only under decorated __stdcall
 * names: as MinGW exports them by itself, or as decorada.def renames them. The functions are
 * declared here rather than by korvfi32.h, which would export them under their plain names. */
#include <string.h>

#define KORVFI32_CALL __stdcall

int KORVFI32_CALL Korvelan_FI_CGC_IE(char *cgc, char *ie)
{
    (void)cgc;
    (void)ie;
    return 1;
}

/* Tells the test that this very library answered. */
int KORVFI32_CALL Korvelan_FI_NumeroSerieMFD(char *serial)
{
    memcpy(serial, "DECORADA", 8);
    return 1;
}

int KORVFI32_CALL Korvelan_FI_ClichePropietario(char *header)
{
    (void)header;
    return 1;
}

int KORVFI32_CALL Korvelan_FI_FechaHora(const char *dateTime, int flag)
{
    (void)dateTime;
    (void)flag;
    return 1;
}

int KORVFI32_CALL Korvelan_FI_RUCDV(const char *ruc, const char *dv, const char *clave)
{
    (void)ruc;
    (void)dv;
    (void)clave;
    return 1;
}

int KORVFI32_CALL Korvelan_FI_ProgramaDescripcionCompNoFiscal(int number, const char *description)
{
    (void)number;
    (void)description;
    return 1;
}

int KORVFI32_CALL Korvelan_FI_CambiaSimboloMoneda(const char *symbol)
{
    (void)symbol;
    return 1;
}

int KORVFI32_CALL Korvelan_FI_ProgramaAlicuota(const char *rate, int flag)
{
    (void)rate;
    (void)flag;
    return 1;
}

int KORVFI32_CALL Korvelan_FI_ActivaDesactivaReporteZAutomatico(int flag)
{
    (void)flag;
    return 1;
}

int KORVFI32_CALL Korvelan_FI_HoraLimiteReporteZ(const char *hour)
{
    (void)hour;
    return 1;
}

int KORVFI32_CALL Korvelan_FI_ProgramaClicheMFD(const char *header)
{
    (void)header;
    return 1;
}

int KORVFI32_CALL Korvelan_FI_LecturaX(void)
{
    return 1;
}
