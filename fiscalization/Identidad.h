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

    QString ruc;       // the stored taxpayer number, untrimmed; empty when blank
    QString serie;     // trimmed
    QString nombre;    // the first header line; empty when none or when the printer waits
    QByteArray cliche; // the whole header as the printer's read answered it
    Estado estado = Estado::SinSerie;
};

// Reads taxpayer number, serial and header; the serial and header reads are reported.
IdentidadImpresora leeIdentidad(ImpresoraFiscal &impresora, Mensajes &mensajes);

// The printer attached, read right before writing.
struct EquipoLeido
{
    QString serie;         // trimmed
    QString ruc;           // trimmed; empty when none is stored
    QString dv;            // trimmed; the act of a completion, which does not send it, takes it
    bool conAviso = false; // a read was done with a warning
};

// Reads taxpayer number and serial anew right before writing, since another printer may have
// been plugged in since the window was refreshed. Gives what it read when the printer did both
// reads, with a warning or without, and the printer attached is the one whose serial the window
// shows; otherwise nothing, and the operator has been told why.
std::optional<EquipoLeido> leeEquipo(ImpresoraFiscal &impresora, Mensajes &mensajes,
                                     const QString &serieMostrada);

// A text read from the printer with the code its call answered.
struct LecturaImpresora
{
    QString texto;
    int codigo;
};

// One read of the stored taxpayer number, untrimmed, its code unexamined.
LecturaImpresora leeRuc(ImpresoraFiscal &impresora);
