#pragma once

#include "app/DialogoGuardar.h"

#include <QStringList>

// Answers every save dialog with ruta, empty as a cancel, and writes down what it was asked: its
// title, what it proposed and the files it showed.
class DialogoGrabado : public DialogoGuardar
{
public:
    QString ruta;
    QStringList titulos;
    QStringList propuestas;
    QStringList tipos;

    QString pideRuta(QWidget *, const QString &titulo, const QString &propuesta,
                     const QString &tipo) override
    {
        titulos << titulo;
        propuestas << propuesta;
        tipos << tipo;
        return ruta;
    }
};
