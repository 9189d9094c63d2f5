/*
 * Wraps one printer in another of the same interface, so code written for ImpresoraFiscal needs no
 * change to have its calls announced. The task set by the constructor or by anuncia stays in force
 * for every call until the next anuncia, so it must be changed before the first call of a new
 * task.
 */
#pragma once

#include "fiscalization/Avance.h"
#include "printer/ImpresoraFiscal.h"

#include <utility>

// The printer with each call announced first, with the task it is part of.
class ImpresoraAnunciada : public ImpresoraFiscal
{
public:
    ImpresoraAnunciada(ImpresoraFiscal &impresora, Avance &avance, const Tarea &tarea)
        : impresora_(impresora), avance_(avance), tarea_(tarea)
    {
    }

    // What the next calls are part of.
    void anuncia(const Tarea &tarea) { tarea_ = tarea; }

    int Korvelan_FI_CGC_IE(BufferTexto &cgc, BufferTexto &ie) override;
    int Korvelan_FI_NumeroSerieMFD(BufferTexto &serie) override;
    int Korvelan_FI_ClichePropietario(BufferTexto &cliche) override;
    int Korvelan_FI_FechaHora(const QByteArray &fechaHora, int indicador) override;
    int Korvelan_FI_RUCDV(const QByteArray &ruc, const QByteArray &dv,
                          const QByteArray &clave) override;
    int Korvelan_FI_ProgramaDescripcionCompNoFiscal(int numero,
                                                    const QByteArray &descripcion) override;
    int Korvelan_FI_CambiaSimboloMoneda(const QByteArray &simbolo) override;
    int Korvelan_FI_ProgramaAlicuota(const QByteArray &alicuota, int indicador) override;
    int Korvelan_FI_ActivaDesactivaReporteZAutomatico(int indicador) override;
    int Korvelan_FI_HoraLimiteReporteZ(const QByteArray &hora) override;
    int Korvelan_FI_ProgramaClicheMFD(const QByteArray &cliche) override;
    int Korvelan_FI_LecturaX() override;

private:
    // Two separate packs, because the types differ: for Korvelan_FI_FechaHora the second parameter
    // is int while the argument deduces as int&, and a single pack would fail to compile.
    template <typename... Parametros, typename... Argumentos>
    int llama(int (ImpresoraFiscal::*funcion)(Parametros...), Argumentos &&...argumentos)
    {
        avance_.antesDeLlamar(tarea_);
        return (impresora_.*funcion)(std::forward<Argumentos>(argumentos)...);
    }

    // Neither the printer nor avance_ is owned: both must outlive this object.
    ImpresoraFiscal &impresora_;
    Avance &avance_;
    Tarea tarea_;
};
