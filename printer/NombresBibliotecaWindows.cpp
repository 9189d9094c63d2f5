#include "printer/NombresBiblioteca.h"

QString nombreArchivoBiblioteca()
{
    return QStringLiteral("KORVFI32.DLL");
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
