#include "app/CarpetaEstado.h"

#include <QDir>

QString carpetaEstado()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // Relative paths are to be ignored, as the XDG base directory rules say.
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        const QString casa = qEnvironmentVariable("HOME");
        if (casa.isEmpty())
            return QString();
        base = casa + QStringLiteral("/.local/state");
    }
    return base + QStringLiteral("/fiscalizador");
}
