#pragma once

#include <QByteArrayList>
#include <QString>

// Where the printer library is looked for on this system, and how its functions are found.

// The library's file name, as looked for beside the program and on the system's search path.
QString nombreArchivoBiblioteca();

// The file to load the library from: junto, its path in the program's folder, when it is there;
// else, on Windows, the one the system's search finds; else the bare name, for the loader to
// search.
QString buscaBiblioteca(const QString &junto);

// The names under which a library may export the function nombre, whose arguments take
// bytesDeArgumentos bytes on the stack; the plain name first.
QByteArrayList nombresExportados(const char *nombre, int bytesDeArgumentos);

// The file the system loaded for ruta, which is loaded: ruta itself where it names a file, else
// what the loader found for the bare name.
QString rutaCargada(const QString &ruta);

// The file version in the resources of the file at ruta, "1.0.0.0"; empty where the system keeps
// none or the file has none.
QString versionDeArchivo(const QString &ruta);
