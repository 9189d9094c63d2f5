#pragma once

#include <QString>
#include <QStringList>

// The file to load the printer library from: junto, its path in the program's folder, when it is
// there; else, on Windows, the one the system's search finds; else the bare name, for the loader
// to search.
QString buscaBiblioteca(const QString &junto);

// Why the printer library did not load from ruta, as buscaBiblioteca gave it, in the words the
// technician reads: the file tried, the cause and what to do. errorSistema is the loader's own
// text, kept only where the system is not Windows.
QString explicaFalloCarga(const QString &junto, const QString &ruta, const QString &errorSistema);

// The library loaded from ruta lacks these functions.
QString explicaFuncionesFaltantes(const QString &ruta, const QStringList &faltan);
