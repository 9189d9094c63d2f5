#include "app/CopiaUnica.h"

#include <windows.h>

class CopiaUnica::Cerrojo
{
public:
    HANDLE exclusion = nullptr;
    bool otraAbierta = false;
};

// Windows always has a session, which names the lock.
void CopiaUnica::preparaSesion() {}

// Local\ is the user's session; Windows drops the mutex with the last copy that holds it, killed
// or not.
CopiaUnica::CopiaUnica() : cerrojo_(std::make_unique<Cerrojo>())
{
    cerrojo_->exclusion = CreateMutexW(nullptr, FALSE, L"Local\\fiscalizador-korvelan");
    cerrojo_->otraAbierta =
        cerrojo_->exclusion != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
}

CopiaUnica::~CopiaUnica()
{
    if (cerrojo_->exclusion != nullptr)
        CloseHandle(cerrojo_->exclusion);
}

bool CopiaUnica::otraAbierta() const
{
    return cerrojo_->otraAbierta;
}

// Right after its own box, this program still has the foreground that Windows lets it give away.
void CopiaUnica::traeAlFrente(const QString &titulo)
{
    const HWND principal = FindWindowW(nullptr, reinterpret_cast<LPCWSTR>(titulo.utf16()));
    if (principal != nullptr)
        SetForegroundWindow(GetLastActivePopup(principal));
}
