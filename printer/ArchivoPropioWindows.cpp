// Windows: the folder is held open without FILE_SHARE_DELETE, so that nobody can rename, swap
// or remove it meanwhile (Win32 has no call relative to a folder handle; this makes its path as
// good as one). A file is opened as itself, never what a reparse point leads to, and judged on
// the opened handle: under Wine a Unix symbolic link shows as a plain file, which only the
// handle's final path tells from one.
#include "printer/ArchivoPropio.h"

#include <QDir>

#include <aclapi.h>
#include <windows.h>

#include <string>

namespace {

Hallazgo fallo(DWORD codigo = GetLastError())
{
    return {Hallazgo::Tipo::Fallo, qint64(codigo)};
}

Hallazgo de(Hallazgo::Tipo tipo)
{
    return {tipo, 0};
}

HANDLE asaDe(intptr_t asa)
{
    return reinterpret_cast<HANDLE>(asa);
}

std::wstring nativa(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta).toStdWString();
}

// The user of the process's token, or its default owner for what it creates (Administrators,
// for an elevated administrator under the usual policy).
bool esDelUsuario(PSID dueno)
{
    HANDLE testigo;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &testigo))
        return false;
    union {
        TOKEN_USER usuario;
        TOKEN_OWNER dueno;
        char bytes[512];
    } datos;
    DWORD tamano = 0;
    const bool suyo = (GetTokenInformation(testigo, TokenUser, &datos, sizeof datos, &tamano) &&
                       EqualSid(dueno, datos.usuario.User.Sid)) ||
                      (GetTokenInformation(testigo, TokenOwner, &datos, sizeof datos, &tamano) &&
                       EqualSid(dueno, datos.dueno.Owner));
    CloseHandle(testigo);
    return suyo;
}

// The owner in the access list, where the drive keeps one: FAT keeps none.
bool esSuyo(HANDLE asa)
{
    PSID dueno = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(asa, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &dueno, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS)
        return true;
    const bool suyo = dueno == nullptr || esDelUsuario(dueno);
    LocalFree(descriptor);
    return suyo;
}

// The path the system reached through asa, every link and short name resolved.
std::wstring rutaFinal(HANDLE asa)
{
    std::wstring ruta(MAX_PATH, L'\0');
    for (;;) {
        const DWORD largo = GetFinalPathNameByHandleW(asa, ruta.data(), DWORD(ruta.size()),
                                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (largo == 0)
            return {};
        if (largo < ruta.size()) {
            ruta.resize(largo);
            // A drive's root ends with its separator; a folder's path does not.
            if (!ruta.empty() && ruta.back() == L'\\')
                ruta.pop_back();
            return ruta;
        }
        ruta.resize(largo);
    }
}

bool mismaRuta(const std::wstring &una, const std::wstring &otra)
{
    return CompareStringOrdinal(una.c_str(), int(una.size()), otra.c_str(), int(otra.size()),
                                TRUE) == CSTR_EQUAL;
}

// What asa, opened without following a reparse point, is; dentro is the final path of the
// folder it was opened in, and nombre its name there.
Hallazgo delAsa(HANDLE asa, const std::wstring &dentro, const QString &nombre, bool esCarpeta)
{
    BY_HANDLE_FILE_INFORMATION datos;
    if (!GetFileInformationByHandle(asa, &datos))
        return fallo();
    const DWORD atributos = datos.dwFileAttributes;
    if (atributos & FILE_ATTRIBUTE_REPARSE_POINT)
        return de(Hallazgo::Tipo::Enlace);
    if (GetFileType(asa) != FILE_TYPE_DISK || (atributos & FILE_ATTRIBUTE_DEVICE))
        return de(Hallazgo::Tipo::Dispositivo);
    if (!(atributos & FILE_ATTRIBUTE_DIRECTORY) != !esCarpeta)
        return de(esCarpeta ? Hallazgo::Tipo::Archivo : Hallazgo::Tipo::Carpeta);
    const std::wstring final = rutaFinal(asa);
    if (final.empty())
        return fallo();
    if (!mismaRuta(final, dentro + L'\\' + nombre.toStdWString()))
        return de(Hallazgo::Tipo::Enlace);
    if (!esSuyo(asa))
        return de(esCarpeta ? Hallazgo::Tipo::CarpetaAjena : Hallazgo::Tipo::ArchivoAjeno);
    if (!esCarpeta && datos.nNumberOfLinks != 1)
        return de(Hallazgo::Tipo::VariosNombres);
    return de(Hallazgo::Tipo::Usable);
}

bool escribeTodo(HANDLE asa, const QByteArray &datos)
{
    const char *resto = datos.constData();
    qsizetype quedan = datos.size();
    while (quedan > 0) {
        DWORD escritos = 0;
        if (!WriteFile(asa, resto, DWORD(quedan), &escritos, nullptr) || escritos == 0)
            return false;
        resto += escritos;
        quedan -= escritos;
    }
    return true;
}

bool leeHasta(HANDLE asa, qint64 maximo, QByteArray &datos)
{
    datos.resize(maximo + 1);
    qint64 leidos = 0;
    while (leidos < datos.size()) {
        DWORD ahora = 0;
        if (!ReadFile(asa, datos.data() + leidos, DWORD(datos.size() - leidos), &ahora, nullptr))
            return false;
        if (ahora == 0)
            break;
        leidos += ahora;
    }
    datos.resize(leidos);
    return true;
}

// The drive is not made: the first folder follows "C:\".
void creaCarpetas(const QString &ruta)
{
    const QString limpia = QDir::fromNativeSeparators(ruta);
    for (qsizetype fin = limpia.indexOf(u'/', 3); fin != -1 || !limpia.isEmpty();
         fin = limpia.indexOf(u'/', fin + 1)) {
        CreateDirectoryW(nativa(fin == -1 ? limpia : limpia.left(fin)).c_str(), nullptr);
        if (fin == -1)
            break;
    }
}

const DWORD compartido = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
const DWORD comoEs = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;

// Opens ruta as itself and judges it on the handle; carpeta is the folder's handle.
HANDLE abre(HANDLE carpeta, const QString &ruta, const QString &nombre, DWORD acceso,
            DWORD compartir, DWORD disposicion, Hallazgo &hallazgo)
{
    HANDLE asa = CreateFileW(nativa(ruta).c_str(), acceso | FILE_READ_ATTRIBUTES | READ_CONTROL,
                             compartir, nullptr, disposicion, comoEs, nullptr);
    if (asa == INVALID_HANDLE_VALUE) {
        const DWORD codigo = GetLastError();
        hallazgo = codigo == ERROR_FILE_NOT_FOUND      ? de(Hallazgo::Tipo::Ausente)
                   : codigo == ERROR_SHARING_VIOLATION ? de(Hallazgo::Tipo::Ocupado)
                                                       : fallo(codigo);
        return INVALID_HANDLE_VALUE;
    }
    const std::wstring dentro = rutaFinal(carpeta);
    hallazgo = dentro.empty() ? fallo() : delAsa(asa, dentro, nombre, false);
    if (!hallazgo.usable()) {
        CloseHandle(asa);
        return INVALID_HANDLE_VALUE;
    }
    return asa;
}

Hallazgo examina(HANDLE carpeta, const QString &ruta, const QString &nombre)
{
    Hallazgo hallazgo;
    HANDLE asa = abre(carpeta, ruta, nombre, 0, compartido, OPEN_EXISTING, hallazgo);
    if (asa != INVALID_HANDLE_VALUE)
        CloseHandle(asa);
    return hallazgo;
}

} // namespace

bool CarpetaPropia::esNombre(const QString &nombre)
{
    return !nombre.isEmpty() && !nombre.contains(u'/') && !nombre.contains(u'\\') &&
           !nombre.contains(u':') && nombre != u"." && nombre != u"..";
}

Hallazgo CarpetaPropia::nombreInvalido()
{
    return fallo(ERROR_INVALID_NAME);
}

CarpetaPropia::CarpetaPropia(const QString &ruta)
    : ruta_(QDir::cleanPath(QDir::fromNativeSeparators(ruta)))
{
    const QString padre = ruta_.left(ruta_.lastIndexOf(u'/'));
    if (!QDir::isAbsolutePath(ruta_) || ruta_.size() < 4 || padre.size() < 2) {
        estado_ = fallo(ERROR_BAD_PATHNAME);
        return;
    }
    creaCarpetas(ruta_);
    // The parent's final path, to tell a link in the folder's place, which Wine shows as a
    // plain folder.
    HANDLE arriba =
        CreateFileW(nativa(padre.size() == 2 ? padre + u'/' : padre).c_str(), FILE_READ_ATTRIBUTES,
                    compartido, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (arriba == INVALID_HANDLE_VALUE) {
        estado_ = fallo();
        return;
    }
    const std::wstring dentro = rutaFinal(arriba);
    CloseHandle(arriba);
    // Listing access makes the sharing count: without FILE_SHARE_DELETE, an open for renaming
    // or removing the folder fails while this handle lives.
    HANDLE asa = CreateFileW(
        nativa(ruta_).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | READ_CONTROL,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, comoEs, nullptr);
    if (asa == INVALID_HANDLE_VALUE) {
        estado_ = fallo();
        return;
    }
    estado_ = delAsa(asa, dentro, ruta_.mid(ruta_.lastIndexOf(u'/') + 1), true);
    if (estado_.usable())
        asa_ = reinterpret_cast<intptr_t>(asa);
    else
        CloseHandle(asa);
}

CarpetaPropia::~CarpetaPropia()
{
    if (asa_ != -1)
        CloseHandle(asaDe(asa_));
}

QString CarpetaPropia::rutaDe(const QString &nombre) const
{
    return QDir::toNativeSeparators(ruta_ + u'/' + nombre);
}

CarpetaPropia::Lectura CarpetaPropia::lee(const QString &nombre, qint64 maximo) const
{
    if (const std::optional<Hallazgo> impedimento = impideUsar(nombre))
        return {*impedimento, {}};
    Lectura lectura;
    HANDLE asa = abre(asaDe(asa_), rutaDe(nombre), nombre, GENERIC_READ, compartido, OPEN_EXISTING,
                      lectura.hallazgo);
    if (asa == INVALID_HANDLE_VALUE)
        return lectura;
    if (!leeHasta(asa, maximo, lectura.datos))
        lectura = {fallo(), {}};
    else if (lectura.datos.size() > maximo)
        lectura = {{Hallazgo::Tipo::Grande, maximo}, {}};
    CloseHandle(asa);
    return lectura;
}

Hallazgo CarpetaPropia::reemplaza(const QString &nombre, const QByteArray &datos) const
{
    if (const std::optional<Hallazgo> impedimento = impideUsar(nombre))
        return *impedimento;
    if (const Hallazgo antes = examina(asaDe(asa_), rutaDe(nombre), nombre);
        !antes.admiteEscritura())
        return antes;
    const std::wstring temporal = nativa(rutaDe(temporalDe(nombre)));
    HANDLE asa = CreateFileW(temporal.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (asa == INVALID_HANDLE_VALUE)
        return fallo();
    const bool escrito = escribeTodo(asa, datos) && FlushFileBuffers(asa);
    DWORD codigo = GetLastError();
    const bool cerrado = CloseHandle(asa);
    // MoveFileEx replaces the name itself, a link in its place included, never its target.
    if (escrito && cerrado &&
        MoveFileExW(temporal.c_str(), nativa(rutaDe(nombre)).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return de(Hallazgo::Tipo::Usable);
    if (escrito)
        codigo = GetLastError();
    DeleteFileW(temporal.c_str());
    return fallo(codigo);
}

// Removed through the very handle judged, so that nothing else can be removed in its place.
Hallazgo CarpetaPropia::quita(const QString &nombre) const
{
    if (const std::optional<Hallazgo> impedimento = impideUsar(nombre))
        return *impedimento;
    Hallazgo hallazgo;
    HANDLE asa =
        abre(asaDe(asa_), rutaDe(nombre), nombre, DELETE, compartido, OPEN_EXISTING, hallazgo);
    if (asa == INVALID_HANDLE_VALUE)
        return hallazgo;
    FILE_DISPOSITION_INFO borrar{TRUE};
    if (!SetFileInformationByHandle(asa, FileDispositionInfo, &borrar, sizeof borrar))
        hallazgo = fallo();
    CloseHandle(asa);
    return hallazgo;
}

Hallazgo CarpetaPropia::anade(const QString &nombre, const QByteArray &datos) const
{
    if (const std::optional<Hallazgo> impedimento = impideUsar(nombre))
        return *impedimento;
    if (const Hallazgo antes = examina(asaDe(asa_), rutaDe(nombre), nombre);
        !antes.admiteEscritura())
        return antes;
    Hallazgo hallazgo;
    // Appending alone, every write lands at the end.
    HANDLE asa = abre(asaDe(asa_), rutaDe(nombre), nombre, FILE_APPEND_DATA | SYNCHRONIZE,
                      compartido, OPEN_ALWAYS, hallazgo);
    if (asa == INVALID_HANDLE_VALUE)
        return hallazgo;
    if (!escribeTodo(asa, datos) || !FlushFileBuffers(asa))
        hallazgo = fallo();
    CloseHandle(asa);
    return hallazgo;
}

// Opened sharing nothing: any other open of it fails while this handle lives, and Windows
// closes it when its process ends, however it ends.
Cerrojo CarpetaPropia::cierra(const QString &nombre) const
{
    if (const std::optional<Hallazgo> impedimento = impideUsar(nombre))
        return Cerrojo(*impedimento);
    if (const Hallazgo antes = examina(asaDe(asa_), rutaDe(nombre), nombre);
        !antes.admiteEscritura())
        return Cerrojo(antes);
    Hallazgo hallazgo;
    HANDLE asa = abre(asaDe(asa_), rutaDe(nombre), nombre, GENERIC_READ | GENERIC_WRITE, 0,
                      OPEN_ALWAYS, hallazgo);
    if (asa == INVALID_HANDLE_VALUE)
        return Cerrojo(hallazgo);
    return Cerrojo(hallazgo, reinterpret_cast<intptr_t>(asa));
}

void Cerrojo::suelta()
{
    if (asa_ != -1)
        CloseHandle(asaDe(asa_));
    asa_ = -1;
}

QString Hallazgo::causa(qint64 codigo)
{
    switch (codigo) {
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("el sistema no da permiso");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return QStringLiteral("el disco está lleno");
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("el disco es de solo lectura");
    case ERROR_FILENAME_EXCED_RANGE:
        return QStringLiteral("la ruta es demasiado larga");
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
        return QStringLiteral("una parte de la ruta no es una carpeta");
    default:
        return QStringLiteral("error %1 de Windows").arg(codigo);
    }
}
