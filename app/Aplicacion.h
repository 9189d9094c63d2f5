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

    // The caption of the box that shows an escaped exception. Not the display name, which the
    // window system would append to every other window's own caption.
    void setTitulo(const QString &titulo) { titulo_ = titulo; }

    bool notify(QObject *receptor, QEvent *evento) override;

private:
    void muestraExcepcion(const QString &texto);

    Mensajes &mensajes_;
    QString titulo_;
};
