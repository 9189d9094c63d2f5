#include "app/Aplicacion.h"
#include "app/Arranque.h"
#include "app/CopiaUnica.h"
#include "app/Fantasma.h"
#include "app/MensajesQt.h"
#include "app/Programa.h"
#include "app/Resguardo.h"
#include "app/TraduccionQt.h"
#include "functions/AbridorSistema.h"
#include "printer/BibliotecaKorvelan.h"

namespace {

int cargaYMuestra(Aplicacion &aplicacion, MensajesQt &mensajes);
int yaAbierto(MensajesQt &mensajes);

} // namespace

int main(int argc, char *argv[])
{
    CopiaUnica::preparaSesion();
    MensajesQt mensajes;
    Aplicacion aplicacion(argc, argv, mensajes);
    instalaTraduccionQt();
    sinFantasma();
    instalaResguardo(aplicacion);
    Aplicacion::setWindowIcon(QIcon(QStringLiteral(":/imagenes/icono.png")));
    const CopiaUnica copia;
    if (copia.otraAbierta())
        return yaAbierto(mensajes);
    return ejecutaArranque(mensajes, [&] { return cargaYMuestra(aplicacion, mensajes); });
}

namespace {

// Before the library is loaded: on a real serial port the two copies would fight over it.
int yaAbierto(MensajesQt &mensajes)
{
    const int codigo = terminaArranque(mensajes, QStringLiteral("El programa ya está abierto."));
    CopiaUnica::traeAlFrente(Aplicacion::titulo());
    return codigo;
}

// Loads the printer library, then builds the window and runs it.
int cargaYMuestra(Aplicacion &aplicacion, MensajesQt &mensajes)
{
    QString error;
    const auto biblioteca = BibliotecaKorvelan::carga(Aplicacion::applicationDirPath(), error);
    if (!biblioteca) {
        anotaArranqueSinBiblioteca(error);
        return terminaArranque(mensajes, error + QStringLiteral("\n\nEl programa se cerrará."));
    }

    AbridorSistema abridor;
    const Programa programa(*biblioteca, biblioteca->archivo(), mensajes, abridor);
    return aplicacion.exec();
}

} // namespace
