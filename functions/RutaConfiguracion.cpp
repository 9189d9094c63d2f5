#include "functions/RutaConfiguracion.h"

#include <QDir>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QString rutaConfiguracionWindows(bool wow64, const QString &carpetaWindows)
{
    if (wow64)
        return QDir::toNativeSeparators(carpetaWindows) +
               QStringLiteral("\\SysWOW64\\korvfi32.ini");
    // Fixed by the library, whatever the actual Windows folder.
    return QStringLiteral("C:\\windows\\system32\\korvfi32.ini");
}

#ifdef Q_OS_WIN

QString rutaConfiguracionKorvfi32()
{
    BOOL wow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow64);
    wchar_t carpeta[MAX_PATH];
    const UINT largo = GetWindowsDirectoryW(carpeta, MAX_PATH);
    return rutaConfiguracionWindows(wow64 && largo > 0 && largo < MAX_PATH,
                                    QString::fromWCharArray(carpeta, int(largo)));
}

#else

QString rutaConfiguracionKorvfi32()
{
    // Found the way the virtual printer library finds it.
    QString carpeta = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (carpeta.isEmpty())
        carpeta = QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral(".config"));
    return QDir(carpeta).filePath(QStringLiteral("korvfi32/korvfi32.ini"));
}

#endif
