#pragma once

#include <QByteArrayList>
#include <QString>

// What the printer library and its functions are called on this system.

// The library's file name, as looked for beside the program and on the system's search path.
QString nombreArchivoBiblioteca();

// The names under which a library may export the function nombre, whose arguments take
// bytesDeArgumentos bytes on the stack; the plain name first.
QByteArrayList nombresExportados(const char *nombre, int bytesDeArgumentos);

// The file the system loaded for ruta, which is loaded: ruta itself where it names a file, else
// what the loader found for the bare name.
QString rutaCargada(const QString &ruta);
