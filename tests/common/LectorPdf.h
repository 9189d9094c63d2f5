#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A PDF as poppler's tools read it, the way a technician's viewer would find its text. Under
// Wine the tools are Linux's own, which Wine starts like any program.
struct PdfLeido
{
    int paginas = 0;
    QSizeF tamano;          // of the first page, in points
    QString texto;          // as laid out on the page, spaces kept
    QList<QRectF> palabras; // each word's box, in points from the top left
    QStringList letras;     // the fonts, by name
    QStringList sinIncrustar;

    // False, with the reason as a test failure, when a tool could not read it.
    bool lee(const QByteArray &pdf);
};
