#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of this size, frame included, opens in the area: centred, and when it is
// taller or wider than the area, against the area's top or left edge, so that its title bar
// stays on screen to be grabbed.
QPoint posicionEnArea(const QSize &marco, const QRect &area);

// Moves the window there in area, usually its screen's available geometry (without the taskbar).
void colocaEnArea(QWidget &ventana, const QRect &area);

// Keeps the controls and fonts of the window, and of the windows it owns, on whole device pixels
// at a fractional scale (125 %, 150 %), each time it is shown and when its screen changes; at
// 100 % they are as laid out, and so is a font halfway between two whole sizes. Otherwise a style
// rounds a control's drawing and its clip apart, losing a border row, and glyphs drawn at a whole
// size are spaced by their fractional advances.
void ajustaAPixelesEnteros(QWidget &ventana);
