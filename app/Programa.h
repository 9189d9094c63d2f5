#pragma once

#include "app/Menu.h"
#include "fiscalization/RegistroArchivo.h"
#include "fiscalization/RelojSistema.h"
#include "functions/AbridorTexto.h"
#include "printer/ImpresoraFiscal.h"
#include "printer/Mensajes.h"

// The program once its printer library is loaded: the main window over the printer, keeping its
// programmings in the program's state folder, on whole device pixels, placed in its screen's
// work area and shown. The start-up and the end-to-end tests build it alike.
class Programa
{
public:
    Programa(ImpresoraFiscal &impresora, Mensajes &mensajes, AbridorTexto &abridor);

    TfrmMenu &frmMenu() { return frmMenu_; }

private:
    RelojSistema reloj_;
    RegistroArchivo registro_;
    TfrmMenu frmMenu_;
};
