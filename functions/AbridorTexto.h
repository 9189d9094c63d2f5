#pragma once

#include <QString>

class QWidget;

// Opens a text file in the system's editor and returns at once; behind a seam so a test can
// see what would be opened.
class AbridorTexto
{
public:
    virtual ~AbridorTexto() = default;
    // False when no editor could be started; whether it then opens the file is its own affair.
    virtual bool abre(const QString &ruta, QWidget *dueno) = 0;
};
