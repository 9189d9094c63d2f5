#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringList>

// What a file's PE header says of it, read without loading it: whether a 32-bit process can
// load it as a library, and which libraries it imports.
struct CabeceraPe
{
    enum class Tipo
    {
        NoEsBiblioteca32, // not a PE file, a program rather than a DLL, or for another processor
        De64Bits,
        Biblioteca32,
    };

    Tipo tipo = Tipo::NoEsBiblioteca32;
    // The DLLs named by the import table, as written there.
    QStringList importa;
};

// Reads only the headers, sections and import table, at their offsets, whatever the size.
CabeceraPe leeCabeceraPe(QIODevice &archivo);
CabeceraPe leeCabeceraPe(const QByteArray &imagen);
CabeceraPe leeCabeceraPe(const QString &ruta);
