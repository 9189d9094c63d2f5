#ifndef PRINTERFOLDERS_H
#define PRINTERFOLDERS_H

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Fresh config and state folders for one test case, set as XDG_CONFIG_HOME and XDG_STATE_HOME
// for the library, which reads them at every call.
class PrinterFolders
{
public:
    PrinterFolders();

    bool isValid() const { return root.isValid(); }
    QString path(const QString &relative) const { return root.filePath(relative); }
    QString iniPath() const { return path("config/korvfi32/korvfi32.ini"); }
    QString memoryPath() const { return path("state/korvfi32/memoria.txt"); }
    QString paperPath() const { return path("state/korvfi32/papel.txt"); }

    // Null when the file does not exist.
    QByteArray memory() const { return read(memoryPath()); }
    QByteArray paper() const { return read(paperPath()); }
    QByteArray ini() const { return read(iniPath()); }
    bool writeMemory(const QByteArray &bytes) const { return write(memoryPath(), bytes); }
    bool writeIni(const QByteArray &text) const { return write(iniPath(), text); }

    // Every entry under the root, links not followed: its kind, owner, permissions, and a
    // file's bytes or a link's target. Equal snapshots mean nothing was written.
    QMap<QString, QByteArray> snapshot() const;

    static QByteArray read(const QString &path);
    // Creates the missing folders first.
    static bool write(const QString &path, const QByteArray &bytes);

private:
    QTemporaryDir root;
};

#endif
