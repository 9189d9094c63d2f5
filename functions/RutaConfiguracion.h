#pragma once

#include <QString>

// Where the printer library keeps the settings file the operator edits by hand.
QString rutaConfiguracionKorvfi32();

// The Windows answer, apart from the system it asks: a 32-bit process on 64-bit Windows
// (wow64) has its system32 redirected to carpetaWindows\SysWOW64, where the 32-bit library
// reads its ini, but a 64-bit editor such as Windows 11's Notepad is not redirected.
QString rutaConfiguracionWindows(bool wow64, const QString &carpetaWindows);
