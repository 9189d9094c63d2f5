#include "app/Colocacion.h"

#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QPoint posicionEnArea(const QSize &marco, const QRect &area)
{
    return {area.left() + std::max(0, (area.width() - marco.width()) / 2),
            area.top() + std::max(0, (area.height() - marco.height()) / 2)};
}

QSize tamanoEnArea(const QSize &cliente, const QMargins &marco, const QRect &area, int barra)
{
    const QSize cabe = area.size().shrunkBy(marco);
    const bool vertical = cliente.height() > cabe.height();
    const int ancho = cliente.width() + (vertical ? barra : 0);
    const bool horizontal = ancho > cabe.width();
    const int alto = cliente.height() + (horizontal ? barra : 0);
    return QSize(ancho, alto).boundedTo(cabe);
}

namespace {

// The whole client area as laid out: the widget a scroll area shows, or the window itself.
QSize clienteEntero(const QWidget &ventana)
{
    const auto *desplazamiento = ventana.findChild<QScrollArea *>();
    if (desplazamiento && desplazamiento->widget())
        return desplazamiento->widget()->size();
    return ventana.size();
}

} // namespace

void colocaEnArea(QWidget &ventana, const QRect &area)
{
    // The frame is known once the native window exists: on Windows, at once; where a window
    // manager draws it, only later, so it counts as none.
    ventana.winId();
    const QMargins marco = ventana.windowHandle()->frameMargins();
    const int barra = ventana.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &ventana);
    ventana.setFixedSize(tamanoEnArea(clienteEntero(ventana), marco, area, barra));
    ventana.move(posicionEnArea(ventana.size().grownBy(marco), area));
}
