#pragma once

#include <QString>

// Writes one line on the terminal the program was started from, if any: UTF-8 on Linux and
// wherever the output is redirected, the console's own characters in a Windows console.
void escribeEnTerminal(const QString &linea);
