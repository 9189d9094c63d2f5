// POSIX: the folder is opened once with O_NOFOLLOW and every file is reached relative to it
// (openat, renameat, unlinkat, fstatat); what a file is, is decided on the opened descriptor.
#include "printer/ArchivoPropio.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t modoArchivo = 0600;
// What the XDG base directory rules ask for folders an application creates.
constexpr mode_t modoCarpeta = 0700;
constexpr int sinSeguir = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

Hallazgo fallo(int codigo = errno)
{
    return {Hallazgo::Tipo::Fallo, codigo};
}

Hallazgo de(Hallazgo::Tipo tipo)
{
    return {tipo, 0};
}

// Opened as a folder: whose it is and who may write into it.
Hallazgo deLaCarpeta(const struct stat &datos)
{
    if (datos.st_uid != geteuid())
        return de(Hallazgo::Tipo::CarpetaAjena);
    if (datos.st_mode & (S_IWGRP | S_IWOTH))
        return de(Hallazgo::Tipo::CarpetaAbierta);
    return de(Hallazgo::Tipo::Usable);
}

Hallazgo delArchivo(const struct stat &datos)
{
    if (S_ISLNK(datos.st_mode))
        return de(Hallazgo::Tipo::Enlace);
    if (S_ISFIFO(datos.st_mode))
        return de(Hallazgo::Tipo::Fifo);
    if (S_ISCHR(datos.st_mode) || S_ISBLK(datos.st_mode))
        return de(Hallazgo::Tipo::Dispositivo);
    if (S_ISSOCK(datos.st_mode))
        return de(Hallazgo::Tipo::Socket);
    if (S_ISDIR(datos.st_mode))
        return de(Hallazgo::Tipo::Carpeta);
    if (!S_ISREG(datos.st_mode))
        return fallo(EINVAL);
    if (datos.st_uid != geteuid())
        return de(Hallazgo::Tipo::ArchivoAjeno);
    if (datos.st_mode & (S_IWGRP | S_IWOTH))
        return de(Hallazgo::Tipo::ArchivoAbierto);
    // A second name would make another file the program's.
    if (datos.st_nlink != 1)
        return de(Hallazgo::Tipo::VariosNombres);
    return de(Hallazgo::Tipo::Usable);
}

Hallazgo delDescriptor(int descriptor)
{
    struct stat datos;
    return fstat(descriptor, &datos) == 0 ? delArchivo(datos) : fallo();
}

// Without following a link and without opening: a FIFO or a device is never opened.
Hallazgo examina(int carpeta, const QByteArray &nombre)
{
    struct stat datos;
    if (fstatat(carpeta, nombre.constData(), &datos, AT_SYMLINK_NOFOLLOW) == 0)
        return delArchivo(datos);
    return errno == ENOENT ? de(Hallazgo::Tipo::Ausente) : fallo();
}

// Opens nombre with flags, without following a link, and checks what it is on the descriptor.
int abre(int carpeta, const QByteArray &nombre, int flags, Hallazgo &hallazgo)
{
    const int descriptor = openat(carpeta, nombre.constData(), flags | sinSeguir, modoArchivo);
    if (descriptor < 0) {
        hallazgo = errno == ENOENT  ? de(Hallazgo::Tipo::Ausente)
                   : errno == ELOOP ? de(Hallazgo::Tipo::Enlace)
                                    : fallo();
        return -1;
    }
    hallazgo = delDescriptor(descriptor);
    // Readable by others: made the user's alone, as every file the program writes.
    struct stat datos;
    if (hallazgo.usable() && (flags & O_ACCMODE) != O_RDONLY && fstat(descriptor, &datos) == 0 &&
        (datos.st_mode & 07777) != modoArchivo && fchmod(descriptor, modoArchivo) != 0)
        hallazgo = fallo();
    if (!hallazgo.usable()) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

bool escribeTodo(int descriptor, const QByteArray &datos)
{
    const char *resto = datos.constData();
    qsizetype quedan = datos.size();
    while (quedan > 0) {
        const ssize_t escritos = write(descriptor, resto, size_t(quedan));
        if (escritos < 0 && errno == EINTR)
            continue;
        if (escritos <= 0)
            return false;
        resto += escritos;
        quedan -= escritos;
    }
    return true;
}

// At most maximo + 1 bytes, so that a bigger file is told without reading it all.
bool leeHasta(int descriptor, qint64 maximo, QByteArray &datos)
{
    datos.resize(maximo + 1);
    qint64 leidos = 0;
    while (leidos < datos.size()) {
        const ssize_t ahora =
            read(descriptor, datos.data() + leidos, size_t(datos.size() - leidos));
        if (ahora < 0 && errno == EINTR)
            continue;
        if (ahora < 0)
            return false;
        if (ahora == 0)
            break;
        leidos += ahora;
    }
    datos.resize(leidos);
    return true;
}

// The umask may take the owner's own bits away; the mode is set whatever it is. What the
// name leads to is checked afterwards, on the opened folder.
bool creaCarpetas(const QByteArray &ruta)
{
    for (qsizetype fin = 1; fin <= ruta.size(); ++fin) {
        if ((fin < ruta.size() && ruta[fin] != '/') || ruta[fin - 1] == '/')
            continue;
        const QByteArray parte = ruta.left(fin);
        if (mkdir(parte.constData(), modoCarpeta) == 0) {
            if (chmod(parte.constData(), modoCarpeta) != 0)
                return false;
        } else if (errno != EEXIST) {
            return false;
        }
    }
    return true;
}

// What stands where the folder was to be, when it does not open as one.
Hallazgo enLugarDeCarpeta(const QByteArray &ruta, int codigo)
{
    struct stat datos;
    if (lstat(ruta.constData(), &datos) != 0 || S_ISDIR(datos.st_mode))
        return fallo(codigo);
    return S_ISREG(datos.st_mode) ? de(Hallazgo::Tipo::Archivo) : delArchivo(datos);
}

} // namespace

bool CarpetaPropia::esNombre(const QString &nombre)
{
    return !nombre.isEmpty() && !nombre.contains(u'/') && nombre != u"." && nombre != u"..";
}

Hallazgo CarpetaPropia::nombreInvalido()
{
    return fallo(EINVAL);
}

CarpetaPropia::CarpetaPropia(const QString &ruta) : ruta_(QDir::cleanPath(ruta))
{
    const QByteArray nativa = QFile::encodeName(ruta_);
    if (!ruta_.startsWith(u'/')) {
        estado_ = fallo(EINVAL);
        return;
    }
    if (!creaCarpetas(nativa)) {
        estado_ = fallo();
        return;
    }
    const int descriptor = open(nativa.constData(), O_RDONLY | O_DIRECTORY | sinSeguir);
    if (descriptor < 0) {
        estado_ = enLugarDeCarpeta(nativa, errno);
        return;
    }
    struct stat datos;
    estado_ = fstat(descriptor, &datos) == 0 ? deLaCarpeta(datos) : fallo();
    if (estado_.usable())
        asa_ = descriptor;
    else
        close(descriptor);
}

CarpetaPropia::~CarpetaPropia()
{
    if (asa_ >= 0)
        close(int(asa_));
}

QString CarpetaPropia::rutaDe(const QString &nombre) const
{
    return ruta_ + u'/' + nombre;
}

CarpetaPropia::Lectura CarpetaPropia::lee(const QString &nombre, qint64 maximo) const
{
    if (const std::optional<Hallazgo> impedimento = impideUsar(nombre))
        return {*impedimento, {}};
    const QByteArray nativo = QFile::encodeName(nombre);
    Lectura lectura{examina(int(asa_), nativo), {}};
    if (!lectura.hallazgo.usable())
        return lectura;
    const int descriptor = abre(int(asa_), nativo, O_RDONLY, lectura.hallazgo);
    if (descriptor < 0)
        return lectura;
    if (!leeHasta(descriptor, maximo, lectura.datos))
        lectura = {fallo(), {}};
    else if (lectura.datos.size() > maximo)
        lectura = {{Hallazgo::Tipo::Grande, maximo}, {}};
    close(descriptor);
    return lectura;
}

Hallazgo CarpetaPropia::reemplaza(const QString &nombre, const QByteArray &datos) const
{
    if (const std::optional<Hallazgo> impedimento = impideUsar(nombre))
        return *impedimento;
    const QByteArray nativo = QFile::encodeName(nombre);
    const int carpeta = int(asa_);
    if (const Hallazgo antes = examina(carpeta, nativo); !antes.admiteEscritura())
        return antes;
    const QByteArray temporal = QFile::encodeName(temporalDe(nombre));
    Hallazgo hallazgo;
    const int descriptor = abre(carpeta, temporal, O_WRONLY | O_CREAT | O_EXCL, hallazgo);
    if (descriptor < 0)
        return hallazgo;
    const bool escrito = escribeTodo(descriptor, datos) && fsync(descriptor) == 0;
    int codigo = errno;
    const bool cerrado = close(descriptor) == 0;
    if (escrito && cerrado &&
        renameat(carpeta, temporal.constData(), carpeta, nativo.constData()) == 0) {
        // The files are whole either way; this makes the rename itself durable.
        fsync(carpeta);
        return de(Hallazgo::Tipo::Usable);
    }
    if (escrito)
        codigo = errno;
    unlinkat(carpeta, temporal.constData(), 0);
    return fallo(codigo);
}

Hallazgo CarpetaPropia::quita(const QString &nombre) const
{
    if (const std::optional<Hallazgo> impedimento = impideUsar(nombre))
        return *impedimento;
    const QByteArray nativo = QFile::encodeName(nombre);
    const Hallazgo hallazgo = examina(int(asa_), nativo);
    // unlinkat removes a name, never what a link leads to: a swap after the check costs only
    // the swapped name.
    if (!hallazgo.usable())
        return hallazgo;
    if (unlinkat(int(asa_), nativo.constData(), 0) != 0)
        return errno == ENOENT ? de(Hallazgo::Tipo::Ausente) : fallo();
    fsync(int(asa_));
    return hallazgo;
}

Hallazgo CarpetaPropia::anade(const QString &nombre, const QByteArray &datos) const
{
    if (const std::optional<Hallazgo> impedimento = impideUsar(nombre))
        return *impedimento;
    const QByteArray nativo = QFile::encodeName(nombre);
    if (const Hallazgo antes = examina(int(asa_), nativo); !antes.admiteEscritura())
        return antes;
    Hallazgo hallazgo;
    const int descriptor = abre(int(asa_), nativo, O_WRONLY | O_APPEND | O_CREAT, hallazgo);
    if (descriptor < 0)
        return hallazgo;
    if (!escribeTodo(descriptor, datos) || fdatasync(descriptor) != 0)
        hallazgo = fallo();
    close(descriptor);
    return hallazgo;
}

// flock rather than fcntl: it also excludes another open in this very process, and a
// descriptor closed by the process's end, however it ends, lets go of it.
Cerrojo CarpetaPropia::cierra(const QString &nombre) const
{
    if (const std::optional<Hallazgo> impedimento = impideUsar(nombre))
        return Cerrojo(*impedimento);
    const QByteArray nativo = QFile::encodeName(nombre);
    if (const Hallazgo antes = examina(int(asa_), nativo); !antes.admiteEscritura())
        return Cerrojo(antes);
    Hallazgo hallazgo;
    const int descriptor = abre(int(asa_), nativo, O_RDWR | O_CREAT, hallazgo);
    if (descriptor < 0)
        return Cerrojo(hallazgo);
    int tomado;
    do
        tomado = flock(descriptor, LOCK_EX | LOCK_NB);
    while (tomado != 0 && errno == EINTR);
    if (tomado == 0)
        return Cerrojo(hallazgo, descriptor);
    const Hallazgo negado = errno == EWOULDBLOCK ? de(Hallazgo::Tipo::Ocupado) : fallo();
    close(descriptor);
    return Cerrojo(negado);
}

void Cerrojo::suelta()
{
    if (asa_ >= 0)
        close(int(asa_));
    asa_ = -1;
}

QString Hallazgo::causa(qint64 codigo)
{
    switch (codigo) {
    case EACCES:
    case EPERM:
        return QStringLiteral("el sistema no da permiso");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("el disco está lleno");
    case EROFS:
        return QStringLiteral("el disco es de solo lectura");
    case ENAMETOOLONG:
        return QStringLiteral("la ruta es demasiado larga");
    case ENOTDIR:
        return QStringLiteral("una parte de la ruta no es una carpeta");
    default:
        return QStringLiteral("error %1 del sistema").arg(codigo);
    }
}
