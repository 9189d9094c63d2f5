#pragma once

#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QString>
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

// The first of the main window's five buttons that is not seen once it takes the focus, or
// none; "Fiscalizar Equipo" is enabled first, so that it can take it.
inline QString botonQueNoSeVe(QWidget &ventana, const QScrollArea &desplazamiento)
{
    ventana.findChild<QWidget *>(QStringLiteral("fiscaok"))->setEnabled(true);
    for (const char *boton : {"fiscaok", "Button7", "Button6", "Button2", "Button5"}) {
        QWidget &control = *ventana.findChild<QWidget *>(QLatin1String(boton));
        control.setFocus();
        if (!seVe(control, desplazamiento))
            return QString::fromLatin1(boton);
    }
    return {};
}

// The status bar, once the window is scrolled to its bottom left corner.
inline bool barraSeVeAlFondo(const QWidget &ventana, QScrollArea &desplazamiento)
{
    desplazamiento.verticalScrollBar()->setValue(desplazamiento.verticalScrollBar()->maximum());
    desplazamiento.horizontalScrollBar()->setValue(0);
    return seVe(*ventana.findChild<QStatusBar *>(), desplazamiento);
}
