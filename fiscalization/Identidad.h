#pragma once

#include "printer/ImpresoraFiscal.h"
#include "printer/Mensajes.h"

#include <QString>

#include <optional>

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

// Reads taxpayer number and serial anew right before writing, since another printer may have
// been plugged in since the window was refreshed. Gives the serial read when the printer attached
// is the one whose serial the window shows and it holds no taxpayer number; otherwise, a read
// answering anything but 1 included, nothing, and the operator has been told why.
std::optional<QString> verificaEquipo(ImpresoraFiscal &impresora, Mensajes &mensajes,
                                      const QString &serieMostrada);
