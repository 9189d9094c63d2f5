#pragma once

#include "functions/AbridorTexto.h"

#include <QStringList>

class AbridorGrabado : public AbridorTexto
{
public:
    QStringList rutas;

    void abre(const QString &ruta, QWidget *) override { rutas << ruta; }
};
