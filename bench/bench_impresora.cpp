// The program's identity refresh and fiscalization over the real binding and the virtual
// printer, in turns with the same library calls made straight through dlsym.
#include "AvanceInerte.h"
#include "EnTurnos.h"
#include "ImpresoraVirtual.h"
#include "MensajesAceptados.h"
#include "RedactorInerte.h"
#include "RegistroInerte.h"
#include "RelojSinPausa.h"
#include "SecuenciaDirecta.h"
#include "fiscalization/Fiscalizacion.h"
#include "fiscalization/Identidad.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QLocale>

namespace {

int leeDirecto(const FuncionesDirectas &funciones, RespuestasDirectas &respuestas)
{
    return funciones.Korvelan_FI_CGC_IE(respuestas.cgc.data(), respuestas.ie.data()) +
           funciones.Korvelan_FI_NumeroSerieMFD(respuestas.serie.data()) +
           funciones.Korvelan_FI_ClichePropietario(respuestas.cliche.data());
}

// A figure of calls the library refused would time the wrong path.
bool guardaContribuyente(ImpresoraVirtual &impresora)
{
    MensajesAceptados mensajes;
    const IdentidadImpresora identidad = leeIdentidad(impresora.biblioteca(), mensajes);
    return identidad.estado == IdentidadImpresora::Estado::Fiscalizada &&
           identidad.ruc.trimmed() == contribuyente().ruc;
}

// Each way of fiscalizing, tried once on a new printer.
template <typename Programa, typename Base>
bool ambosFiscalizan(ImpresoraVirtual &impresora, Programa &programa, Base &base)
{
    impresora.nueva();
    programa();
    const bool programaFiscaliza = guardaContribuyente(impresora);
    impresora.nueva();
    base();
    return programaFiscaliza && guardaContribuyente(impresora);
}

// The printer holds the taxpayer throughout: both sides read the same memory.
void BM_leeIdentidad(benchmark::State &estado)
{
    ImpresoraVirtual &impresora = impresoraVirtual();
    impresora.fiscalizada();
    if (!guardaContribuyente(impresora))
        estado.SkipWithError("the printer does not hold the taxpayer");
    MensajesAceptados mensajes;
    RespuestasDirectas respuestas;
    enTurnos(
        estado, [] {}, [&] { return leeIdentidad(impresora.biblioteca(), mensajes); },
        [&] { return leeDirecto(impresora.directas(), respuestas); });
}

// Each side starts from a new printer, so both store the identity and every setting.
void BM_Fiscalizacion(benchmark::State &estado)
{
    ImpresoraVirtual &impresora = impresoraVirtual();
    MensajesAceptados mensajes;
    RelojSinPausa reloj;
    AvanceInerte avance;
    RegistroInerte registro;
    RedactorInerte redactor;
    const DatosFiscalizacion datos = contribuyente();
    const SecuenciaDirecta secuencia = SecuenciaDirecta::de(datos, QDateTime::currentDateTime());
    auto programa = [&] {
        Fiscalizacion(impresora.biblioteca(), mensajes, reloj, QLocale::system(), avance, registro,
                      redactor)
            .ejecuta(datos);
        return true;
    };
    auto base = [&] {
        secuencia.completa(impresora.directas());
        return true;
    };
    if (!ambosFiscalizan(impresora, programa, base))
        estado.SkipWithError("a fiscalization did not store the taxpayer");
    enTurnos(
        estado, [&] { impresora.nueva(); }, programa, base);
}

} // namespace

BENCHMARK(BM_leeIdentidad)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Fiscalizacion)->Unit(benchmark::kMicrosecond)->UseManualTime();
