#pragma once

#include "fiscalization/ActaFiscalizacion.h"

#include <QByteArray>
#include <QStringList>

// The act as one US Letter page with margins of 2 cm, its text selectable, in fonts the program
// carries and embeds, so that it prints the same everywhere. origen names the program and the
// library that wrote it, a line each.
QByteArray actaEnPdf(const ActaFiscalizacion &acta, const QStringList &origen);

// The act as the window saves it, ending with the lines that name the program and the library
// loaded, as the boxes' details give them.
class RedactorActaPdf : public RedactorActa
{
public:
    explicit RedactorActaPdf(const QStringList &origen) : origen_(origen) {}

    QByteArray redacta(const ActaFiscalizacion &acta) override { return actaEnPdf(acta, origen_); }

private:
    QStringList origen_;
};
