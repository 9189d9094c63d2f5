#ifndef PRINTERFOLDERS_H
#define PRINTERFOLDERS_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Fresh config and state folders for one test case, set as XDG_CONFIG_HOME and XDG_STATE_HOME
// for the library (LOCALAPPDATA on Windows, where both are one folder), which reads them at
// every call. The variables are given back as they were when it goes, so fixtures nest.
class PrinterFolders
{
public:
    PrinterFolders();
    ~PrinterFolders();
    PrinterFolders(const PrinterFolders &) = delete;
    PrinterFolders &operator=(const PrinterFolders &) = delete;

#ifdef Q_OS_WIN
    static constexpr const char *configFolder = "korvfi32";
    static constexpr const char *stateFolder = "korvfi32";
#else
    static constexpr const char *configFolder = "config/korvfi32";
    static constexpr const char *stateFolder = "state/korvfi32";
#endif

    bool isValid() const
    {
        return root.isValid();
    }
    QString path(const QString &relative) const
    {
        return root.filePath(relative);
    }
    QString configPath(const QString &name) const
    {
        return path(configFolder + ("/" + name));
    }
    QString statePath(const QString &name) const
    {
        return path(stateFolder + ("/" + name));
    }
    QString iniPath() const
    {
        return configPath("korvfi32.ini");
    }
    QString memoryPath() const
    {
        return statePath("memoria.txt");
    }
    QString paperPath() const
    {
        return statePath("papel.txt");
    }

    // Null when the file does not exist.
    QByteArray memory() const
    {
        return read(memoryPath());
    }
    QByteArray paper() const
    {
        return read(paperPath());
    }
    QByteArray ini() const
    {
        return read(iniPath());
    }
    bool writeMemory(const QByteArray &bytes) const
    {
        return write(memoryPath(), bytes);
    }
    bool writeIni(const QByteArray &text) const
    {
        return write(iniPath(), text);
    }

    // Every entry under the root, links not followed: its kind, owner, permissions, and a
    // file's bytes or a link's target. Equal snapshots mean nothing was written.
    QMap<QString, QByteArray> snapshot() const;

    static QByteArray read(const QString &path);
    // Creates the missing folders first.
    static bool write(const QString &path, const QByteArray &bytes);

private:
    void set(const char *variable, const QString &folder);

    QTemporaryDir root;
    struct Previous
    {
        const char *variable;
        bool wasSet;
        QByteArray value;
    };
    QList<Previous> previous;
};

#endif
