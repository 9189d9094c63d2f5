#include "app/CarpetaEstado.h"

#include <QDir>

QString carpetaEstado()
{
    const QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty())
        return QString();
    return QDir::fromNativeSeparators(base) + QStringLiteral("/fiscalizador");
}
