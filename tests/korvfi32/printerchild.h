#ifndef PRINTERCHILD_H
#define PRINTERCHILD_H

#include <QProcess>
#include <QStringList>

// Another process calling the library (korvfi32_hijo, beside the tests), which a test may kill
// at any moment: SIGKILL, or TerminateProcess on Windows, as a crash or a power cut would.
class PrinterChild
{
public:
    ~PrinterChild();

    // Starts korvfi32_hijo with these arguments; true once it has said it is ready.
    bool start(const QStringList &arguments);
    void kill();
    // Waits for it to end; true when every call it made returned 1.
    bool succeeded();

private:
    QProcess process;
};

#endif
