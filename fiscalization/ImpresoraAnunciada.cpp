/*
 * Forwards each printer call through llama, which announces the current task and then calls the
 * same function on the wrapped printer. An override passes the pointer to its own base function,
 * and because these functions are virtual, calling through impresora_ reaches the wrapped object's
 * version and does not come back here. Arguments go on as received and the returned code comes
 * back untouched, so a caller reads the same answers with or without this layer.
 */
#include "fiscalization/ImpresoraAnunciada.h"

int ImpresoraAnunciada::Korvelan_FI_CGC_IE(BufferTexto &cgc, BufferTexto &ie)
{
    // Both buffers travel by reference, so whatever the wrapped printer writes lands in the
    // caller's own cgc and ie.
    return llama(&ImpresoraFiscal::Korvelan_FI_CGC_IE, cgc, ie);
}

int ImpresoraAnunciada::Korvelan_FI_NumeroSerieMFD(BufferTexto &serie)
{
    return llama(&ImpresoraFiscal::Korvelan_FI_NumeroSerieMFD, serie);
}

int ImpresoraAnunciada::Korvelan_FI_ClichePropietario(BufferTexto &cliche)
{
    return llama(&ImpresoraFiscal::Korvelan_FI_ClichePropietario, cliche);
}

int ImpresoraAnunciada::Korvelan_FI_FechaHora(const QByteArray &fechaHora, int indicador)
{
    return llama(&ImpresoraFiscal::Korvelan_FI_FechaHora, fechaHora, indicador);
}

int ImpresoraAnunciada::Korvelan_FI_RUCDV(const QByteArray &ruc, const QByteArray &dv,
                                          const QByteArray &clave)
{
    return llama(&ImpresoraFiscal::Korvelan_FI_RUCDV, ruc, dv, clave);
}

int ImpresoraAnunciada::Korvelan_FI_ProgramaDescripcionCompNoFiscal(int numero,
                                                                    const QByteArray &descripcion)
{
    return llama(&ImpresoraFiscal::Korvelan_FI_ProgramaDescripcionCompNoFiscal, numero,
                 descripcion);
}

int ImpresoraAnunciada::Korvelan_FI_CambiaSimboloMoneda(const QByteArray &simbolo)
{
    return llama(&ImpresoraFiscal::Korvelan_FI_CambiaSimboloMoneda, simbolo);
}

int ImpresoraAnunciada::Korvelan_FI_ProgramaAlicuota(const QByteArray &alicuota, int indicador)
{
    return llama(&ImpresoraFiscal::Korvelan_FI_ProgramaAlicuota, alicuota, indicador);
}

int ImpresoraAnunciada::Korvelan_FI_ActivaDesactivaReporteZAutomatico(int indicador)
{
    return llama(&ImpresoraFiscal::Korvelan_FI_ActivaDesactivaReporteZAutomatico, indicador);
}

int ImpresoraAnunciada::Korvelan_FI_HoraLimiteReporteZ(const QByteArray &hora)
{
    return llama(&ImpresoraFiscal::Korvelan_FI_HoraLimiteReporteZ, hora);
}

int ImpresoraAnunciada::Korvelan_FI_ProgramaClicheMFD(const QByteArray &cliche)
{
    return llama(&ImpresoraFiscal::Korvelan_FI_ProgramaClicheMFD, cliche);
}

int ImpresoraAnunciada::Korvelan_FI_LecturaX()
{
    // With no arguments both packs of llama are empty; the announcement still precedes the call.
    return llama(&ImpresoraFiscal::Korvelan_FI_LecturaX);
}
