#pragma once

#include <QString>
#include <QtGlobal>

// The library file the program loaded, as support tells one build of it from another.
struct ArchivoBiblioteca
{
    QString ruta;       // full, in the system's own separators
    qint64 tamano = -1; // bytes; -1 when the file cannot be read
    QString sha256;     // lower-case hex; empty when the file cannot be read
    QString version;    // the file version its resources hold, on Windows; empty elsewhere or none
};

// Reads the whole file once, for its digest.
ArchivoBiblioteca identificaArchivo(const QString &ruta);

// "/ruta/libkorvfi32.so, 123456 bytes, SHA-256 ab12…", with ", versión 1.0.0.0" where it has one.
QString descripcionDe(const ArchivoBiblioteca &archivo);
