#include "app/Programa.h"

#include "app/Colocacion.h"

#include <QScreen>

Programa::Programa(ImpresoraFiscal &impresora, Mensajes &mensajes, AbridorTexto &abridor)
    : frmMenu_(impresora, mensajes, reloj_, abridor)
{
    ajustaAPixelesEnteros(frmMenu_);
    colocaEnArea(frmMenu_, frmMenu_.screen()->availableGeometry());
    frmMenu_.show();
}
