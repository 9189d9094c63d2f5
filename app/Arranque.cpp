/*
 * Runs the start-up behind a catch-all that turns an exception into exit code 1.
 */
#include "app/Arranque.h"

#include "app/Aplicacion.h"
#include "app/Motivo.h"
#include "app/Terminal.h"

#include <exception>

int terminaArranque(Mensajes &mensajes, const QString &texto)
{
    // simplified() folds line breaks into single spaces, so the terminal gets one line while the
    // box keeps the layout.
    escribeEnTerminal(texto.simplified());
    mensajes.muestra(texto, Aplicacion::titulo(), Mensajes::Botones::Aceptar,
                     Mensajes::Icono::Error);
    return 1;
}

int ejecutaArranque(Mensajes &mensajes, const std::function<int()> &arranque)
{
    try {
        return arranque();
    } catch (...) {
        return terminaArranque(mensajes, QStringLiteral("El programa no pudo iniciar: ") +
                                             motivoDe(std::current_exception()));
    }
}
