#include "app/Programa.h"

#include "app/CarpetaEstado.h"
#include "app/Colocacion.h"
#include "app/PixelesEnteros.h"

#include <QScreen>

Programa::Programa(ImpresoraFiscal &impresora, Mensajes &mensajes, AbridorTexto &abridor)
    : registro_(carpetaEstado()), frmMenu_(impresora, mensajes, reloj_, abridor, registro_)
{
    ajustaAPixelesEnteros(frmMenu_);
    colocaEnArea(frmMenu_, frmMenu_.screen()->availableGeometry());
    frmMenu_.show();
}
