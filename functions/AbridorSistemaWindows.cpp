#include "functions/AbridorSistema.h"

#include <QDir>
#include <QWidget>

#include <windows.h>

bool AbridorSistema::abre(const QString &ruta, QWidget *dueno)
{
    // UTF-16, so that a user name outside the ANSI code page reaches Notepad whole; quoted, for
    // the spaces in it.
    const std::wstring argumento = L'"' + QDir::toNativeSeparators(ruta).toStdWString() + L'"';
    const HINSTANCE resultado =
        ShellExecuteW(dueno ? reinterpret_cast<HWND>(dueno->winId()) : nullptr, L"open",
                      L"notepad.exe", argumento.c_str(), nullptr, SW_SHOW);
    // Above 32 is success, an old convention of the shell's.
    return reinterpret_cast<INT_PTR>(resultado) > 32;
}
