#include "app/CopiaUnica.h"

#include "printer/ArchivoPropio.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <optional>

#include <stdlib.h>
#include <unistd.h>

namespace {

// The session's runtime folder; relative paths are to be ignored, as the XDG base directory
// rules say.
QString carpetaDeSesion()
{
    const QString sesion = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return QDir::isAbsolutePath(sesion) ? sesion : QString();
}

} // namespace

class CopiaUnica::Cerrojo
{
public:
    std::optional<QLockFile> archivo;
    bool otraAbierta = false;
};

void CopiaUnica::preparaSesion()
{
    if (!carpetaDeSesion().isEmpty())
        return;
    // Empty when TMPDIR names no folder.
    const QString temporal = QDir::tempPath();
    if (!QDir::isAbsolutePath(temporal))
        return;
    QString propia = temporal + QStringLiteral("/fiscalizador-%1").arg(getuid());
    // The user's and written by nobody else: made 0700 as Qt wants a runtime folder. Taken by
    // someone else: a new folder of this copy's own, which keeps no other copy out.
    if (CarpetaPropia(propia).estado().usable()) {
        QFile::setPermissions(propia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        QByteArray nueva = QFile::encodeName(propia + QStringLiteral("-XXXXXX"));
        if (mkdtemp(nueva.data()) == nullptr)
            return;
        propia = QFile::decodeName(nueva);
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(propia));
}

CopiaUnica::CopiaUnica() : cerrojo_(std::make_unique<Cerrojo>())
{
    const QString carpeta = carpetaDeSesion();
    if (carpeta.isEmpty())
        return;
    QLockFile &archivo = cerrojo_->archivo.emplace(carpeta + QStringLiteral("/fiscalizador.lock"));
    // Stale only when its process is gone, however long a copy has been open.
    archivo.setStaleLockTime(0);
    // A lock that cannot be made for another reason keeps nobody from working.
    cerrojo_->otraAbierta = !archivo.tryLock(0) && archivo.error() == QLockFile::LockFailedError;
}

CopiaUnica::~CopiaUnica() = default;

bool CopiaUnica::otraAbierta() const
{
    return cerrojo_->otraAbierta;
}

// On X11 only the copy that owns a window may ask for it to come forward, and window managers
// that prevent focus stealing refuse even that: the box alone says where to look.
void CopiaUnica::traeAlFrente(const QString &) {}
