#pragma once

#include "app/DialogoGuardar.h"

#include <QStringList>

// Answers every save dialog with ruta, empty as a cancel, and writes down what it proposed.
class DialogoGrabado : public DialogoGuardar
{
public:
    QString ruta;
    QStringList propuestas;

    QString pideRuta(QWidget *, const QString &propuesta) override
    {
        propuestas << propuesta;
        return ruta;
    }
};
