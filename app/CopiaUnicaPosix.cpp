#include "app/CopiaUnica.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <optional>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's alone: made 0700 if missing, and refused when one of that name is a
// link, belongs to someone else or is open to others, since it would then be theirs to fill.
bool esPropia(const QString &carpeta)
{
    const QByteArray ruta = QFile::encodeName(carpeta);
    mkdir(ruta.constData(), S_IRWXU);
    struct stat estado = {};
    return lstat(ruta.constData(), &estado) == 0 && S_ISDIR(estado.st_mode) &&
           estado.st_uid == getuid() && (estado.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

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
    // Taken by someone else: a new folder of this copy's own, which keeps no other copy out.
    if (!esPropia(propia)) {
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
