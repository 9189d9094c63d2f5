#include "app/Colocacion.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>

QPoint posicionEnArea(const QSize &marco, const QRect &area)
{
    return {area.left() + std::max(0, (area.width() - marco.width()) / 2),
            area.top() + std::max(0, (area.height() - marco.height()) / 2)};
}

void colocaEnArea(QWidget &ventana, const QRect &area)
{
    // The frame is known once the native window exists: on Windows, at once; where a window
    // manager draws it, only later, so it counts as none.
    ventana.winId();
    const QMargins marco = ventana.windowHandle()->frameMargins();
    ventana.move(posicionEnArea(ventana.size().grownBy(marco), area));
}
