#include "printer/CargaBiblioteca.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

QString nombreArchivoBiblioteca()
{
    return QStringLiteral("KORVFI32.DLL");
}

// The search LoadLibrary makes for a bare name, done first so that every message names a path.
QString buscaBiblioteca(const QString &junto)
{
    if (QFileInfo::exists(junto))
        return junto;
    const std::wstring nombre = QFileInfo(junto).fileName().toStdWString();
    wchar_t ruta[MAX_PATH];
    const DWORD largo = SearchPathW(nullptr, nombre.c_str(), nullptr, MAX_PATH, ruta, nullptr);
    if (largo == 0 || largo >= MAX_PATH)
        return QFileInfo(junto).fileName();
    return QDir::fromNativeSeparators(QString::fromWCharArray(ruta, int(largo)));
}

// A DLL built without a definition file exports a __stdcall function decorated with the bytes
// of its arguments: _Name@N from Microsoft's tools, Name@N from MinGW.
QByteArrayList nombresExportados(const char *nombre, int bytesDeArgumentos)
{
    const QByteArray decorado = nombre + QByteArray("@") + QByteArray::number(bytesDeArgumentos);
    return {nombre, "_" + decorado, decorado};
}

// buscaBiblioteca made the loader's search already: ruta names the file.
QString rutaCargada(const QString &ruta)
{
    return ruta;
}

QString versionDeArchivo(const QString &ruta)
{
    const std::wstring nombre = QDir::toNativeSeparators(ruta).toStdWString();
    DWORD ignorado = 0;
    const DWORD tamano = GetFileVersionInfoSizeW(nombre.c_str(), &ignorado);
    if (tamano == 0)
        return QString();
    QByteArray datos(int(tamano), '\0');
    VS_FIXEDFILEINFO *fija = nullptr;
    UINT largo = 0;
    if (!GetFileVersionInfoW(nombre.c_str(), 0, tamano, datos.data()) ||
        !VerQueryValueW(datos.constData(), L"\\", reinterpret_cast<void **>(&fija), &largo) ||
        largo < sizeof(VS_FIXEDFILEINFO))
        return QString();
    return QStringLiteral("%1.%2.%3.%4")
        .arg(HIWORD(fija->dwFileVersionMS))
        .arg(LOWORD(fija->dwFileVersionMS))
        .arg(HIWORD(fija->dwFileVersionLS))
        .arg(LOWORD(fija->dwFileVersionLS));
}
