/*
 * Redirects the library to a temporary folder through environment variables and puts them back on
 * destruction. The rest reads, writes and describes what lies under that folder, so that a test
 * can compare its state before and after a call.
 */
#include "printerfolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

PrinterFolders::PrinterFolders()
{
#ifdef Q_OS_WIN
    set("LOCALAPPDATA", QDir::toNativeSeparators(root.path()));
#else
    set("XDG_CONFIG_HOME", path("config"));
    set("XDG_STATE_HOME", path("state"));
#endif
}

PrinterFolders::~PrinterFolders()
{
    for (const Previous &before : previous) {
        if (before.wasSet)
            qputenv(before.variable, before.value);
        else
            qunsetenv(before.variable);
    }
}

void PrinterFolders::set(const char *variable, const QString &folder)
{
    // Recorded before it is overwritten. wasSet is kept apart because qgetenv() gives an empty
    // value both for a variable set to nothing and for one not set.
    previous.append({variable, qEnvironmentVariableIsSet(variable), qgetenv(variable)});
    qputenv(variable, QFile::encodeName(folder));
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

QMap<QString, QByteArray> PrinterFolders::snapshot() const
{
    QMap<QString, QByteArray> entries;
    // QDir::System brings in FIFOs and dangling links, which would otherwise be left out.
    QDirIterator entry(root.path(),
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (entry.hasNext()) {
        const QFileInfo info(entry.next());
        QByteArray description = QByteArray::number(info.ownerId()) + " " +
                                 QByteArray::number(int(info.permissions()), 16) + " ";
        // Links are tested first because isDir() and isFile() answer for the target. A FIFO ends
        // up as "other" and is not opened, since opening it would wait for a writer.
        if (info.isSymLink())
            description += "link " + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            description += "folder";
        else if (info.isFile())
            description += "file " + read(info.filePath());
        else
            description += "other";
        entries.insert(QDir(root.path()).relativeFilePath(info.filePath()), description);
    }
    return entries;
}
