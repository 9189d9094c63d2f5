#include "functions/RutaConfiguracion.h"

#include <QDir>

QString rutaConfiguracionKorvfi32()
{
#ifdef Q_OS_WIN
    // Fixed by the library, whatever the actual Windows folder.
    return QStringLiteral("C:\\windows\\system32\\korvfi32.ini");
#else
    // Found the way the virtual printer library finds it.
    QString carpeta = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (carpeta.isEmpty())
        carpeta = QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral(".config"));
    return QDir(carpeta).filePath(QStringLiteral("korvfi32/korvfi32.ini"));
#endif
}
