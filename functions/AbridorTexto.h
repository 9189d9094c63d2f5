#pragma once

#include <QString>

class QWidget;

// Opens a text file in the system's editor and returns at once; behind a seam so a test can
// see what would be opened.
class AbridorTexto
{
public:
    virtual ~AbridorTexto() = default;
    virtual void abre(const QString &ruta, QWidget *dueno) = 0;
};
