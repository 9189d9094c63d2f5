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
