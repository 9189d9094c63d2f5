#pragma once

#include "printer/ArchivoBiblioteca.h"

#include <QString>
#include <QStringList>

// What support reads first of a trace, a report or a start's line: the program and its version,
// the system, and the library loaded.
QStringList identificacion(const ArchivoBiblioteca &biblioteca);

// The same when the library could not be loaded, with why.
QStringList identificacionSinBiblioteca(const QString &motivo);
