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
