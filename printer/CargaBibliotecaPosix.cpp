#include "printer/CargaBiblioteca.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <link.h>

QString nombreArchivoBiblioteca()
{
    return QStringLiteral("libkorvfi32.so");
}

QString buscaBiblioteca(const QString &junto)
{
    return QFileInfo::exists(junto) ? junto : QFileInfo(junto).fileName();
}

// A shared object exports C functions under their plain names alone.
QByteArrayList nombresExportados(const char *nombre, int)
{
    return {nombre};
}

// The loader answers a bare name with a library of that name it loaded before, or the first one
// on its search path; it alone knows which.
QString rutaCargada(const QString &ruta)
{
    void *cargada = dlopen(QFile::encodeName(ruta).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!cargada)
        return ruta;
    link_map *mapa = nullptr;
    QString archivo = ruta;
    if (dlinfo(cargada, RTLD_DI_LINKMAP, &mapa) == 0 && mapa->l_name[0] != '\0')
        archivo = QFile::decodeName(mapa->l_name);
    dlclose(cargada);
    return archivo;
}

// An ELF file carries no version of its own beyond its name.
QString versionDeArchivo(const QString &)
{
    return QString();
}
