#include "app/Arranque.h"

#include "app/Terminal.h"

#include <exception>
#include <new>

namespace {

int noPudoIniciar(Mensajes &mensajes, const QString &titulo, const QString &motivo)
{
    const QString mensaje = QStringLiteral("El programa no pudo iniciar: ") + motivo;
    // Also on the terminal, for a technician who started the program from one.
    escribeEnTerminal(mensaje.simplified());
    mensajes.muestra(mensaje, titulo, Mensajes::Botones::Aceptar, Mensajes::Icono::Error);
    return 1;
}

} // namespace

int ejecutaArranque(Mensajes &mensajes, const QString &titulo, const std::function<int()> &arranque)
{
    try {
        return arranque();
    } catch (const std::bad_alloc &) {
        // Its own text is the C++ library's, in English.
        return noPudoIniciar(mensajes, titulo, QStringLiteral("no hay memoria suficiente"));
    } catch (const std::exception &excepcion) {
        return noPudoIniciar(mensajes, titulo, QString::fromUtf8(excepcion.what()));
    } catch (...) {
        return noPudoIniciar(mensajes, titulo, QStringLiteral("error desconocido"));
    }
}
