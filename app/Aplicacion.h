#pragma once

#include "printer/Mensajes.h"

#include <QApplication>

// The application object: an exception escaping any handler is shown in a box and the program
// keeps running.
class Aplicacion : public QApplication
{
    Q_OBJECT

public:
    Aplicacion(int &argc, char **argv, Mensajes &mensajes);

    // The program's name, the caption of its window and of every box it shows, said only here.
    // Not the display name, which the window system would append to every other window's own
    // caption.
    static QString titulo();

    bool notify(QObject *receptor, QEvent *evento) override;

private:
    Mensajes &mensajes_;
};
