// Start-up of the program's windows, in turns with the same widgets as bare Qt.
#include "AbridorInerte.h"
#include "DiarioInerte.h"
#include "EnTurnos.h"
#include "ImpresoraVirtual.h"
#include "MensajesAceptados.h"
#include "RegistroInerte.h"
#include "RelojSinPausa.h"
#include "VentanasDesnudas.h"
#include "app/Menu.h"
#include "fiscalization/Traza.h"
#include "functions/func.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPixmapCache>

#include <memory>

namespace {

// Qt keeps decoded images and the style's rendered frames in its pixmap cache. Emptied, each
// window pays what the first one of a process pays; kept, what a later one would.
enum class Cache
{
    Vaciada,
    Conservada
};

// Built, shown and its first frame painted; it is torn down after the clock stops.
template <typename Construye> auto arranque(Construye construye)
{
    return [construye] {
        auto ventana = construye();
        ventana->show();
        QCoreApplication::processEvents();
        return ventana;
    };
}

auto preparacion(Cache cache)
{
    return [cache] {
        if (cache == Cache::Vaciada)
            QPixmapCache::clear();
    };
}

void BM_TfrmMenu(benchmark::State &estado, Cache cache)
{
    MensajesAceptados mensajes;
    RelojSinPausa reloj;
    AbridorInerte abridor;
    RegistroInerte registro;
    DiarioInerte diario;
    Traza traza(reloj, diario, {});
    BibliotecaKorvelan &impresora = impresoraVirtual().biblioteca();
    enTurnos(estado, preparacion(cache), arranque([&] {
                 return std::make_unique<TfrmMenu>(impresora, mensajes, reloj, abridor, registro,
                                                   traza);
             }),
             arranque(ventanaDesnuda));
}

// As "Otras Funciones" makes it, the first time, in a window made for each turn untimed.
void BM_TfFuncion(benchmark::State &estado, Cache cache)
{
    MensajesAceptados mensajes;
    RelojSinPausa reloj;
    AbridorInerte abridor;
    RegistroInerte registro;
    DiarioInerte diario;
    Traza traza(reloj, diario, {});
    BibliotecaKorvelan &impresora = impresoraVirtual().biblioteca();
    std::unique_ptr<TfrmMenu> ventana;
    const auto prepara = [&, vacia = preparacion(cache)] {
        ventana = std::make_unique<TfrmMenu>(impresora, mensajes, reloj, abridor, registro, traza);
        vacia();
    };
    enTurnos(estado, prepara, arranque([&] { return &ventana->fFuncion(); }),
             arranque(dialogoDesnudo));
}

} // namespace

#define BENCHMARK_VENTANA(funcion)                                                                 \
    BENCHMARK_CAPTURE(funcion, cache_vaciada, Cache::Vaciada)                                      \
        ->Unit(benchmark::kMicrosecond)                                                            \
        ->UseManualTime();                                                                         \
    BENCHMARK_CAPTURE(funcion, cache_conservada, Cache::Conservada)                                \
        ->Unit(benchmark::kMicrosecond)                                                            \
        ->UseManualTime()

BENCHMARK_VENTANA(BM_TfrmMenu);
BENCHMARK_VENTANA(BM_TfFuncion);
