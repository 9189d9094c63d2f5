#include "app/CopiaUnica.h"

#include <QLockFile>
#include <QStandardPaths>

class CopiaUnica::Cerrojo
{
public:
    // The runtime folder is the user's session's own, and empty again after a reboot.
    QLockFile archivo{QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
                      QStringLiteral("/fiscalizador.lock")};
    bool otraAbierta = false;
};

CopiaUnica::CopiaUnica() : cerrojo_(std::make_unique<Cerrojo>())
{
    // Stale only when its process is gone, however long a copy has been open.
    cerrojo_->archivo.setStaleLockTime(0);
    // A lock that cannot be made for another reason keeps nobody from working.
    cerrojo_->otraAbierta =
        !cerrojo_->archivo.tryLock(0) && cerrojo_->archivo.error() == QLockFile::LockFailedError;
}

CopiaUnica::~CopiaUnica() = default;

bool CopiaUnica::otraAbierta() const
{
    return cerrojo_->otraAbierta;
}

// On X11 only the copy that owns a window may ask for it to come forward, and window managers
// that prevent focus stealing refuse even that: the box alone says where to look.
void CopiaUnica::traeAlFrente(const QString &) {}
