#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of this size, frame included, opens in the area: centred, and when it is
// taller or wider than the area, against the area's top or left edge, so that its title bar
// stays on screen to be grabbed.
QPoint posicionEnArea(const QSize &marco, const QRect &area);

// The size of a window's client area in the area, its frame around it: the whole client where it
// fits; otherwise as much as fits, with room beside it for the scroll bar each direction then
// needs, barra pixels wide.
QSize tamanoEnArea(const QSize &cliente, const QMargins &marco, const QRect &area, int barra);

// Sizes and moves the window into area, usually its screen's available geometry (without the
// taskbar): as laid out and centred where the area holds it; otherwise smaller and fixed, its
// client area, a scroll area's, scrolling.
void colocaEnArea(QWidget &ventana, const QRect &area);
