#pragma once

#include <QString>
#include <QStringList>

// What the technician reads when the printer library cannot be used: the file tried, the cause
// and what to do.

// Why the library did not load from ruta, the file buscaBiblioteca gave for junto. errorSistema
// is the loader's own text, kept only where the system is not Windows.
QString explicaFalloCarga(const QString &junto, const QString &ruta, const QString &errorSistema);

// The library loaded from ruta lacks these functions.
QString explicaFuncionesFaltantes(const QString &ruta, const QStringList &faltan);
