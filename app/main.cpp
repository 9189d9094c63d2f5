#include "app/Aplicacion.h"
#include "app/Arranque.h"
#include "app/Colocacion.h"
#include "app/Fantasma.h"
#include "app/MensajesQt.h"
#include "app/Menu.h"
#include "app/Terminal.h"
#include "app/TraduccionQt.h"
#include "fiscalization/RelojSistema.h"
#include "functions/AbridorSistema.h"
#include "functions/func.h"
#include "printer/BibliotecaKorvelan.h"

#include <QScreen>

namespace {

const char *const titulo = "Fiscalizador de impresoras Korvelan";

int cargaYMuestra(Aplicacion &aplicacion, MensajesQt &mensajes);

} // namespace

int main(int argc, char *argv[])
{
    MensajesQt mensajes;
    Aplicacion aplicacion(argc, argv, mensajes);
    instalaTraduccionQt();
    sinFantasma();
    aplicacion.setTitulo(QString::fromUtf8(titulo));
    Aplicacion::setWindowIcon(QIcon(QStringLiteral(":/imagenes/icono.png")));
    return ejecutaArranque(mensajes, QString::fromUtf8(titulo),
                           [&] { return cargaYMuestra(aplicacion, mensajes); });
}

namespace {

// Loads the printer library, then builds the window and runs it.
int cargaYMuestra(Aplicacion &aplicacion, MensajesQt &mensajes)
{
    QString error;
    const auto biblioteca = BibliotecaKorvelan::carga(Aplicacion::applicationDirPath(), error);
    if (!biblioteca) {
        const QString mensaje = error + QStringLiteral("\n\nEl programa se cerrará.");
        // Also on the terminal, for a technician who started the program from one.
        escribeEnTerminal(mensaje.simplified());
        mensajes.muestra(mensaje, QString::fromUtf8(titulo), Mensajes::Botones::Aceptar,
                         Mensajes::Icono::Error);
        return 1;
    }

    RelojSistema reloj;
    AbridorSistema abridor;
    TfrmMenu frmMenu(*biblioteca, mensajes, reloj, abridor);
    TfFuncion fFuncion(*biblioteca, &frmMenu);
    frmMenu.setFuncion(fFuncion);
    ajustaAPixelesEnteros(frmMenu);

    colocaEnArea(frmMenu, frmMenu.screen()->availableGeometry());
    frmMenu.show();
    return aplicacion.exec();
}

} // namespace
