#pragma once

#include "functions/AbridorTexto.h"

// Notepad through the shell on Windows; elsewhere the desktop's opener for text files.
class AbridorSistema : public AbridorTexto
{
public:
    bool abre(const QString &ruta, QWidget *dueno) override;
};
