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

    bool notify(QObject *receptor, QEvent *evento) override;

private:
    void muestraExcepcion(const QString &texto);

    Mensajes &mensajes_;
};
