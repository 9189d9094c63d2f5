#pragma once

#include "korvfi32/korvfi32.h"
#include "printer/BufferTexto.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The fiscal printer as the program sees it: the library's twelve functions, one method each,
// under their own names. Texts are already Windows-1252; every call returns the library's code.
class ImpresoraFiscal
{
public:
    static constexpr int capacidadCgc = KORVFI32_CGC_CAPACITY;
    static constexpr int capacidadIe = KORVFI32_IE_CAPACITY;
    static constexpr int capacidadSerie = KORVFI32_SERIAL_CAPACITY;
    static constexpr int capacidadCliche = KORVFI32_HEADER_CAPACITY;
    // Columns of a printed line, which the header lines are centred in.
    static constexpr int anchoLinea = KORVFI32_LINE_WIDTH;

    virtual ~ImpresoraFiscal() = default;

    virtual int Korvelan_FI_CGC_IE(BufferTexto &cgc, BufferTexto &ie) = 0;
    virtual int Korvelan_FI_NumeroSerieMFD(BufferTexto &serie) = 0;
    virtual int Korvelan_FI_ClichePropietario(BufferTexto &cliche) = 0;
    virtual int Korvelan_FI_FechaHora(const QByteArray &fechaHora, int indicador) = 0;
    virtual int Korvelan_FI_RUCDV(const QByteArray &ruc, const QByteArray &dv,
                                  const QByteArray &clave) = 0;
    virtual int Korvelan_FI_ProgramaDescripcionCompNoFiscal(int numero,
                                                            const QByteArray &descripcion) = 0;
    virtual int Korvelan_FI_CambiaSimboloMoneda(const QByteArray &simbolo) = 0;
    virtual int Korvelan_FI_ProgramaAlicuota(const QByteArray &alicuota, int indicador) = 0;
    virtual int Korvelan_FI_ActivaDesactivaReporteZAutomatico(int indicador) = 0;
    virtual int Korvelan_FI_HoraLimiteReporteZ(const QByteArray &hora) = 0;
    virtual int Korvelan_FI_ProgramaClicheMFD(const QByteArray &cliche) = 0;
    virtual int Korvelan_FI_LecturaX() = 0;

    // Not one of the twelve: the full path of the settings file the library reads, in its own
    // words. nullopt when it has no way to say (the maker's library has none), empty when it has
    // no such file.
    virtual std::optional<QString> rutaConfiguracion() { return std::nullopt; }
};
