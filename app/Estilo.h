#pragma once

#include <QColor>
#include <QFont>

// The window's font family, "MS Sans Serif". On Windows by its TrueType successor, "Microsoft Sans
// Serif", as Windows maps its own dialog font: there "MS Sans Serif" is a bitmap font of a few
// sizes, scaled badly or swapped for another face at 125 % and 150 %.
QString familiaVentana();

// The edit fields' font: "Courier New" where it exists, otherwise the system's fixed-pitch font
// at the same size, otherwise the first installed family that measures fixed-pitch.
QFont letraFija();

// What must catch the operator's eye before anything is written, such as a check digit that
// does not match.
QColor colorAlerta();
