#pragma once

#include <QString>

class QWidget;

// Where the operator chooses to save a file, behind a seam so that tests answer it in-process.
class DialogoGuardar
{
public:
    virtual ~DialogoGuardar() = default;

    // The path chosen, the dialog opened on propuesta and showing the files of tipo ("PDF
    // (*.pdf)"); empty when the operator cancels.
    virtual QString pideRuta(QWidget *dueno, const QString &titulo, const QString &propuesta,
                             const QString &tipo) = 0;
};

// The system's save dialog.
class DialogoGuardarSistema : public DialogoGuardar
{
public:
    QString pideRuta(QWidget *dueno, const QString &titulo, const QString &propuesta,
                     const QString &tipo) override;
};
