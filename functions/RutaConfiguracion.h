#pragma once

#include "functions/AbridorTexto.h"
#include "printer/ImpresoraFiscal.h"
#include "printer/Mensajes.h"

#include <QString>

// "Korvfi32.ini": opens in the editor the settings file the loaded library reads, or tells the
// technician in a box why it cannot, with the file's path to open by hand.
void abreConfiguracion(ImpresoraFiscal &impresora, AbridorTexto &abridor, Mensajes &mensajes,
                       QWidget *dueno);

// That file: the one the library names, else the one the maker's library reads on this system;
// empty when neither is known.
QString rutaConfiguracionKorvfi32(ImpresoraFiscal &impresora);

// Where the maker's library reads its ini on this system; empty where it has no fixed place.
QString rutaConfiguracionSistema();

// The Windows answer, apart from the system it asks: a 32-bit process on 64-bit Windows
// (wow64) has its system32 redirected to carpetaWindows\SysWOW64, where the 32-bit library
// reads its ini, but a 64-bit editor such as Windows 11's Notepad is not redirected.
QString rutaConfiguracionWindows(bool wow64, const QString &carpetaWindows);
