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

// The contrast between two colours as WCAG measures it, from 1 (the same) to 21.
qreal contraste(const QColor &uno, const QColor &otro);

// The colour of deseado's hue nearest to it that reads on fondo at the 4.5:1 WCAG asks for text:
// deseado itself where it does, otherwise darker on a light background and lighter on a dark one.
QColor legibleSobre(const QColor &deseado, const QColor &fondo);
