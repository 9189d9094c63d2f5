/*
 * Asks Windows whether this process runs under WOW64 and where its folder is, and leaves the path
 * to rutaConfiguracionWindows.
 */
#include "functions/RutaConfiguracion.h"

#include <windows.h>

QString rutaConfiguracionSistema()
{
    BOOL wow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow64);
    wchar_t carpeta[MAX_PATH];
    const UINT largo = GetWindowsDirectoryW(carpeta, MAX_PATH);
    return rutaConfiguracionWindows(wow64 && largo > 0 && largo < MAX_PATH,
                                    QString::fromWCharArray(carpeta, int(largo)));
}
