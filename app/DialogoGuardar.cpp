#include "app/DialogoGuardar.h"

#include <QFileDialog>

QString DialogoGuardarSistema::pideRuta(QWidget *dueno, const QString &propuesta)
{
    return QFileDialog::getSaveFileName(dueno, QStringLiteral("Guardar informe"), propuesta,
                                        QStringLiteral("Texto (*.txt)"));
}
