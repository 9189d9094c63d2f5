#pragma once

#include "app/Menu.h"
#include "fiscalization/DiarioArchivo.h"
#include "fiscalization/RegistroArchivo.h"
#include "fiscalization/RelojSistema.h"
#include "fiscalization/Traza.h"
#include "functions/AbridorTexto.h"
#include "printer/ArchivoBiblioteca.h"
#include "printer/ImpresoraFiscal.h"
#include "printer/Mensajes.h"

// The program once its printer library is loaded: the main window over the printer, keeping its
// programmings in the program's state folder and a log of each day's calls beside them, on whole
// device pixels, placed in its screen's work area and shown. The start-up and the end-to-end
// tests build it alike.
class Programa
{
public:
    // biblioteca is the file the printer's calls reach, as the traces name it.
    Programa(ImpresoraFiscal &impresora, const ArchivoBiblioteca &biblioteca, Mensajes &mensajes,
             AbridorTexto &abridor);

    TfrmMenu &frmMenu() { return frmMenu_; }

private:
    RelojSistema reloj_;
    RegistroArchivo registro_;
    DiarioArchivo diario_;
    Traza traza_;
    TfrmMenu frmMenu_;
};

// The folder of the day's logs, registro in the program's state folder; empty when there is none.
QString carpetaDelDiario();

// A start that could not load the library still leaves its line in the day's log.
void anotaArranqueSinBiblioteca(const QString &motivo);
