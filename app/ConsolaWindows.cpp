#include "app/Consola.h"

#include <windows.h>

namespace {

// A windowed program gets no console of its own; it borrows the one it was started from.
HANDLE consolaDeErrores()
{
    HANDLE errores = GetStdHandle(STD_ERROR_HANDLE);
    if (errores != nullptr && errores != INVALID_HANDLE_VALUE)
        return errores;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return nullptr;
    errores = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr);
    return errores == INVALID_HANDLE_VALUE ? nullptr : errores;
}

} // namespace

// Whatever the console's code page, UTF-16 shows the accents and the «».
bool escribeEnConsola(const QString &texto)
{
    HANDLE consola = consolaDeErrores();
    DWORD modo;
    if (consola == nullptr || !GetConsoleMode(consola, &modo))
        return false;
    const std::wstring ancho = texto.toStdWString();
    DWORD escritos;
    return WriteConsoleW(consola, ancho.c_str(), DWORD(ancho.size()), &escritos, nullptr);
}
