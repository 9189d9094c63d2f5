#pragma once

#include "functions/AbridorTexto.h"

#include <QStringList>

class AbridorGrabado : public AbridorTexto
{
public:
    QStringList rutas;
    bool arranca = true; // false: as if no editor could be started

    bool abre(const QString &ruta, QWidget *) override
    {
        rutas << ruta;
        return arranca;
    }
};
