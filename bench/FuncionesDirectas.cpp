/*
 * Opens the library with dlopen and fills one pointer for each name in KORVFI32_FUNCTIONS; a
 * failure at either step throws with dlerror's text.
 */
#include "FuncionesDirectas.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace {

template <typename Funcion> void resuelve(void *biblioteca, const char *nombre, Funcion &destino)
{
    destino = reinterpret_cast<Funcion>(dlsym(biblioteca, nombre));
    if (!destino)
        throw std::runtime_error(std::string("dlsym ") + nombre + ": " + dlerror());
}

} // namespace

FuncionesDirectas FuncionesDirectas::de(const QString &ruta)
{
    // Never closed: the functions are used until the process ends.
    void *biblioteca = dlopen(ruta.toLocal8Bit().constData(), RTLD_NOW);
    if (!biblioteca)
        throw std::runtime_error(std::string("dlopen: ") + dlerror());
    FuncionesDirectas funciones;
// The name serves twice: as text it is the symbol to look up, and as a member it gives resuelve
// the type to cast to.
#define RESUELVE_DIRECTA(nombre) resuelve(biblioteca, #nombre, funciones.nombre);
    KORVFI32_FUNCTIONS(RESUELVE_DIRECTA)
#undef RESUELVE_DIRECTA
    return funciones;
}
