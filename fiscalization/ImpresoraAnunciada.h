#pragma once

#include "fiscalization/Avance.h"
#include "printer/ImpresoraFiscal.h"

#include <QElapsedTimer>

#include <exception>
#include <initializer_list>

// The printer with each call announced first, with the task it is part of, and told afterwards
// to the same seam, with what was sent, what it answered and how long it took. Every call the
// program makes goes through here, whatever printer stands behind.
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
    std::optional<QString> rutaConfiguracion() override;

private:
    // Measured with the monotonic clock: the wall clock may be set while a call lasts.
    template <typename Llamar>
    int llama(LlamadaTrazada llamada, Llamar &&llamar,
              std::initializer_list<const BufferTexto *> leidos = {})
    {
        avance_.antesDeLlamar(tarea_);
        QElapsedTimer cronometro;
        cronometro.start();
        try {
            llamada.codigo = llamar();
        } catch (const std::exception &error) {
            llamada.fallo = QString::fromUtf8(error.what());
            anota(llamada, cronometro);
            throw;
        } catch (...) {
            llamada.fallo = QStringLiteral("excepción desconocida");
            anota(llamada, cronometro);
            throw;
        }
        for (const BufferTexto *buffer : leidos)
            llamada.leido << textoTrazado(buffer->respuesta());
        anota(llamada, cronometro);
        return *llamada.codigo;
    }

    void anota(LlamadaTrazada &llamada, const QElapsedTimer &cronometro);

    // Neither the printer nor avance_ is owned: both must outlive this object.
    ImpresoraFiscal &impresora_;
    Avance &avance_;
    Tarea tarea_;
};
