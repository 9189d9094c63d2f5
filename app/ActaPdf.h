#pragma once

#include "fiscalization/ActaFiscalizacion.h"

#include <QByteArray>
#include <QStringList>

// The act as one US Letter page with margins of 2 cm, its text selectable, in fonts the program
// carries and embeds, so that it prints the same everywhere. origen names the program and the
// library that wrote it, a line each.
QByteArray actaEnPdf(const ActaFiscalizacion &acta, const QStringList &origen);
