#include "printerfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

PrinterFolders::PrinterFolders()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(path("state")));
}

QByteArray PrinterFolders::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.readAll();
    // An existing empty file must not look like a missing one.
    return bytes.isNull() ? QByteArray("") : bytes;
}

bool PrinterFolders::write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}
