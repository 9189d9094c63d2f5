#include "app/Resguardo.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>

#include <windows.h>

namespace {

// An older Windows or Wine may lack them: looked up rather than linked.
using CreaRazon = BOOL(WINAPI *)(HWND, LPCWSTR);
using DestruyeRazon = BOOL(WINAPI *)(HWND);

template <typename Funcion> Funcion funcionDeUser32(const char *nombre)
{
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr)
        return nullptr;
    // Through the generic function type, which a cast to any other one may come from.
    return reinterpret_cast<Funcion>(reinterpret_cast<void (*)()>(GetProcAddress(user32, nombre)));
}

// The window that holds the reason, while armed.
HWND armadoEn = nullptr;

void rechazaSiArmado(QSessionManager &sesion)
{
    if (armadoEn != nullptr)
        sesion.cancel();
}

} // namespace

void instalaResguardo(QGuiApplication &aplicacion)
{
    QObject::connect(&aplicacion, &QGuiApplication::commitDataRequest, &rechazaSiArmado);
}

void armaResguardo(QWidget &ventana)
{
    if (armadoEn != nullptr)
        return;
    armadoEn = reinterpret_cast<HWND>(ventana.window()->winId());
    // Shown by Windows on its shutdown screen beside the program's name.
    if (const auto crea = funcionDeUser32<CreaRazon>("ShutdownBlockReasonCreate"))
        crea(armadoEn, L"La impresora se está programando: espere a que termine");
}

void desarmaResguardo()
{
    if (armadoEn == nullptr)
        return;
    if (const auto destruye = funcionDeUser32<DestruyeRazon>("ShutdownBlockReasonDestroy"))
        destruye(armadoEn);
    armadoEn = nullptr;
}
