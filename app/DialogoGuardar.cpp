#include "app/DialogoGuardar.h"

#include <QFileDialog>

QString DialogoGuardarSistema::pideRuta(QWidget *dueno, const QString &titulo,
                                        const QString &propuesta, const QString &tipo)
{
    return QFileDialog::getSaveFileName(dueno, titulo, propuesta, tipo);
}
