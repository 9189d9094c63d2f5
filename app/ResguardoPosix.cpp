#include "app/Resguardo.h"

#include <atomic>
#include <csignal>

namespace {

// Lock-free, so the handlers may touch them, on whichever thread the signal lands.
std::atomic<bool> armado = false;
std::atomic<int> retenida = 0;
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

constexpr int senales[] = {SIGTERM, SIGHUP, SIGINT};

// As the signal would have acted without the handler.
void actua(int senal)
{
    struct sigaction predeterminada = {};
    predeterminada.sa_handler = SIG_DFL;
    sigaction(senal, &predeterminada, nullptr);
    raise(senal);
}

// Only async-signal-safe work: the first signal is kept, and acted on unless armed. Should the
// guard be disarmed meanwhile on another thread, one of the two acts on it.
void alRecibir(int senal)
{
    int ninguna = 0;
    retenida.compare_exchange_strong(ninguna, senal);
    if (!armado)
        actua(retenida);
}

// A write to a closed terminal or pipe then fails instead of ending the program. A handler
// rather than SIG_IGN, which a program it starts, the editor, would inherit.
void alCerrarseLaSalida(int) {}

} // namespace

void instalaResguardo(QGuiApplication &)
{
    struct sigaction sinSalida = {};
    sinSalida.sa_handler = alCerrarseLaSalida;
    sigemptyset(&sinSalida.sa_mask);
    sinSalida.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &sinSalida, nullptr);

    struct sigaction accion = {};
    accion.sa_handler = alRecibir;
    // One handler at a time, so that only the first signal is kept.
    sigemptyset(&accion.sa_mask);
    for (const int senal : senales)
        sigaddset(&accion.sa_mask, senal);
    accion.sa_flags = SA_RESTART;
    for (const int senal : senales) {
        struct sigaction anterior = {};
        sigaction(senal, nullptr, &anterior);
        // What the caller ignores stays ignored, as nohup's SIGHUP.
        if (anterior.sa_handler != SIG_IGN)
            sigaction(senal, &accion, nullptr);
    }
}

void armaResguardo(QWidget &)
{
    armado = true;
}

void desarmaResguardo()
{
    armado = false;
    if (const int senal = retenida)
        actua(senal);
}
