#pragma once

#include <QRect>
#include <QScrollArea>
#include <QWidget>

// Windows 11's taskbar in logical pixels: what the tests keep free below a screen's work area.
constexpr int altoBarraDeTareas = 48;

// Whole inside what the scroll area shows, as far as the scrolled widget holds it: fitted to
// whole device pixels, the status bar reaches past its edge.
inline bool seVe(const QWidget &control, const QScrollArea &desplazamiento)
{
    const QWidget &vista = *desplazamiento.viewport();
    const QWidget &cliente = *desplazamiento.widget();
    const QRect enCliente =
        QRect(control.mapTo(&cliente, QPoint()), control.size()) & cliente.rect();
    return vista.rect().contains(enCliente.translated(cliente.pos()));
}
