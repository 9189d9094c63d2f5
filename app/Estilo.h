#pragma once

#include <QColor>
#include <QFont>

// The window's font family, "MS Sans Serif", under the name this system gives it
// (EstiloPosix.cpp, EstiloWindows.cpp).
QString familiaVentana();

// The edit fields' font: "Courier New" where it exists, otherwise the system's fixed-pitch font
// at the same size, otherwise the first installed family that measures fixed-pitch.
QFont letraFija();

// What must catch the operator's eye before anything is written, such as a check digit that
// does not match.
QColor colorAlerta();
