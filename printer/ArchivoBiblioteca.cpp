#include "printer/ArchivoBiblioteca.h"

#include "printer/CargaBiblioteca.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

ArchivoBiblioteca identificaArchivo(const QString &ruta)
{
    ArchivoBiblioteca archivo;
    archivo.ruta = QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath());
    archivo.version = versionDeArchivo(ruta);
    QFile leido(ruta);
    QCryptographicHash resumen(QCryptographicHash::Sha256);
    if (!leido.open(QIODevice::ReadOnly) || !resumen.addData(&leido))
        return archivo;
    archivo.tamano = leido.size();
    archivo.sha256 = QString::fromLatin1(resumen.result().toHex());
    return archivo;
}

QString descripcionDe(const ArchivoBiblioteca &archivo)
{
    QString texto = archivo.ruta;
    if (archivo.sha256.isEmpty())
        texto += QStringLiteral(", que no se pudo leer");
    else
        texto += QStringLiteral(", %1 bytes, SHA-256 %2").arg(archivo.tamano).arg(archivo.sha256);
    if (!archivo.version.isEmpty())
        texto += QStringLiteral(", versión %1").arg(archivo.version);
    return texto;
}
