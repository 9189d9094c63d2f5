#pragma once

class QWidget;

// Keeps the controls and fonts of the window, and of the windows it owns, on whole device pixels
// at a fractional scale (125 %, 150 %), each time it is shown and when its screen changes; at
// 100 % they are as laid out, and so is a font halfway between two whole sizes. Otherwise a
// style rounds a control's drawing and its clip apart, losing a border row, and glyphs drawn at a
// whole size are spaced by their fractional advances. A scroll area, its viewport, bars and the
// widget it scrolls are its own to place; the controls on that widget are fitted from its corner.
void ajustaAPixelesEnteros(QWidget &ventana);
