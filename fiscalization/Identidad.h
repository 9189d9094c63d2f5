#pragma once

#include "printer/ImpresoraFiscal.h"
#include "printer/Mensajes.h"

#include <QString>

// What the printer says about itself, as the main window shows it.
struct IdentidadImpresora
{
    enum class Estado
    {
        SinSerie,      // nothing to decide on: the window's states stay as they are
        Fiscalizada,   // a taxpayer number is stored
        PorFiscalizar, // a serial and no taxpayer number: ready to be fiscalized
    };

    QString ruc;    // the stored taxpayer number, untrimmed; empty when blank
    QString serie;  // trimmed
    QString nombre; // the first header line; empty when none or when the printer waits
    Estado estado = Estado::SinSerie;
};

// Reads taxpayer number, serial and header; the serial and header reads are reported.
IdentidadImpresora leeIdentidad(ImpresoraFiscal &impresora, Mensajes &mensajes);
