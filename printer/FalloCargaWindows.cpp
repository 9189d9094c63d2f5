/*
 * Works out why Windows did not load the library and words the cause with its remedy.
 * explicaFalloCarga rules causes out in order: no file found, then a file whose header is not that
 * of a 32-bit library, and then it repeats the load for an error code. The list of imports read
 * with the header serves to name a missing dependency.
 */
#include "printer/FalloCarga.h"

#include "printer/CabeceraPe.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace {

QString nativa(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

const QString instalaLaDelFabricante =
    QStringLiteral("Instale la KORVFI32.DLL de 32 bits del fabricante junto a fiscalizador.exe o "
                   "en la carpeta del sistema.");

QString noEncontrada(const QString &junto)
{
    return QStringLiteral("No se encontró la biblioteca de la impresora fiscal KORVFI32.DLL: no "
                          "está junto al programa, en «%1», ni en las carpetas del sistema.\n\n%2")
        .arg(nativa(junto), instalaLaDelFabricante);
}

QString noEsDe32Bits(const QString &ruta, CabeceraPe::Tipo tipo)
{
    const QString motivo =
        tipo == CabeceraPe::Tipo::De64Bits
            ? QStringLiteral("La biblioteca de la impresora fiscal «%1» es de 64 bits, y este "
                             "programa de 32 bits solo puede cargar una de 32 bits.")
            : QStringLiteral("El archivo «%1» no es una biblioteca de Windows de 32 bits.");
    return motivo.arg(nativa(ruta)) + QStringLiteral("\n\n") + instalaLaDelFabricante;
}

QString faltaDependencia(const QString &ruta, const QString &falta)
{
    // An empty name means that no import was found missing, so the text cannot say which library
    // to copy.
    if (falta.isEmpty())
        return QStringLiteral("La biblioteca de la impresora fiscal «%1» necesita otra biblioteca "
                              "que no está en este equipo.\n\nInstale el software completo del "
                              "fabricante de la impresora.")
            .arg(nativa(ruta));
    return QStringLiteral("La biblioteca de la impresora fiscal «%1» necesita la biblioteca «%2», "
                          "que no está en este equipo.\n\nInstale el software completo del "
                          "fabricante de la impresora, o copie «%2» junto a fiscalizador.exe.")
        .arg(nativa(ruta), falta);
}

QString otroError(const QString &ruta, DWORD codigo)
{
    return QStringLiteral("No se pudo cargar la biblioteca de la impresora fiscal «%1» (error %2 "
                          "de Windows).")
        .arg(nativa(ruta))
        .arg(codigo);
}

std::wstring ancha(const QString &texto)
{
    return texto.toStdWString();
}

// QLibrary keeps no error code: the load is tried again for GetLastError's.
DWORD codigoDeCarga(const QString &ruta)
{
    DWORD modoAnterior = 0;
    // Keeps Windows from opening its own error box during the retry. The mode belongs to this
    // thread and is put back below.
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &modoAnterior);
    HMODULE modulo = LoadLibraryW(ancha(nativa(ruta)).c_str());
    // The error is read at once, since a later system call may overwrite it.
    const DWORD codigo = modulo ? ERROR_SUCCESS : GetLastError();
    if (modulo)
        FreeLibrary(modulo);
    SetThreadErrorMode(modoAnterior, nullptr);
    return codigo;
}

// The first import Windows cannot find. Only its presence is checked, so a DLL that is present
// but misses one of its own is not blamed. API sets are no files: Windows maps them itself.
QString dependenciaAusente(const QStringList &importa)
{
    for (const QString &nombre : importa) {
        if (nombre.startsWith(QLatin1String("api-ms-"), Qt::CaseInsensitive) ||
            nombre.startsWith(QLatin1String("ext-ms-"), Qt::CaseInsensitive))
            continue;
        const std::wstring ancho = ancha(nombre);
        // A module already in the process is present, and this lookup adds no reference that would
        // need freeing.
        if (GetModuleHandleW(ancho.c_str()))
            continue;
        // Mapping the file as data finds it by the usual search without running its code or
        // loading its own imports.
        HMODULE modulo = LoadLibraryExW(ancho.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (!modulo)
            return nombre;
        FreeLibrary(modulo);
    }
    return {};
}

} // namespace

QString explicaFalloCarga(const QString &junto, const QString &ruta, const QString &)
{
    // A path that is not absolute is still the bare name, so no file was found.
    if (!QFileInfo(ruta).isAbsolute())
        return noEncontrada(junto);
    const CabeceraPe cabecera = leeCabeceraPe(ruta);
    if (cabecera.tipo != CabeceraPe::Tipo::Biblioteca32)
        return noEsDe32Bits(ruta, cabecera.tipo);
    const DWORD codigo = codigoDeCarga(ruta);
    // The header was just read from ruta, so the module Windows misses is one that the library
    // needs, not the library itself.
    if (codigo == ERROR_MOD_NOT_FOUND)
        return faltaDependencia(ruta, dependenciaAusente(cabecera.importa));
    return otroError(ruta, codigo);
}
