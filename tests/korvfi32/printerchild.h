#ifndef PRINTERCHILD_H
#define PRINTERCHILD_H

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// Another process calling the library (korvfi32_hijo, beside the tests), which a test may kill
// at any moment: SIGKILL, or TerminateProcess on Windows, as a crash or a power cut would.
class PrinterChild
{
public:
    ~PrinterChild();

    // Starts korvfi32_hijo with these arguments, in this process's environment or the one
    // given; true once it has said it is ready.
    bool start(const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    // Lets a child that waits for it begin its calls.
    void go();
    void kill();
    // Waits for it to end at most milliseconds; true once it has.
    bool endsWithin(int milliseconds);
    // Waits for it to end; true when every call it made returned 1.
    bool succeeded();
    // Waits for it to end; what it wrote after saying it was ready (its answers).
    QByteArray output();

private:
    QProcess process;
};

#endif
