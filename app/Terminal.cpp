/*
 * Offers the line to the console first, and writes it to stderr as UTF-8 when escribeEnConsola
 * returns false.
 */
#include "app/Terminal.h"

#include "app/Consola.h"

#include <cstdio>

void escribeEnTerminal(const QString &linea)
{
    const QString texto = linea + QLatin1Char('\n');
    if (escribeEnConsola(texto))
        return;
    const QByteArray utf8 = texto.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
    std::fflush(stderr);
}
