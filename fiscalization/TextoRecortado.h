#pragma once

#include <QString>

// texto without its leading and trailing characters of code 32 or below. Unlike
// QString::trimmed, a no-break space or any other letter above 32 stays.
inline QString recortado(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto[inicio].unicode() <= 32)
        ++inicio;
    while (fin > inicio && texto[fin - 1].unicode() <= 32)
        --fin;
    return texto.mid(inicio, fin - inicio);
}
