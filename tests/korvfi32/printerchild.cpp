/*
 * Runs korvfi32_hijo as a separate process and keeps in step with it through its standard streams:
 * start() consumes the ready byte, go() sends the byte some jobs wait for, and output() returns
 * what came after.
 */
#include "printerchild.h"

#include <QCoreApplication>

PrinterChild::~PrinterChild()
{
    kill();
}

bool PrinterChild::start(const QStringList &arguments, const QProcessEnvironment &environment)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + "/korvfi32_hijo", arguments);
    return process.waitForStarted(-1) && process.waitForReadyRead(-1) && process.read(1) == "x";
}

void PrinterChild::go()
{
    process.write("y");
    process.waitForBytesWritten(-1);
}

void PrinterChild::kill()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    // Once this returns the process is gone, and its locks with it.
    process.waitForFinished(-1);
}

bool PrinterChild::endsWithin(int milliseconds)
{
    // waitForFinished() returns false for a process already seen to end, hence the state test
    // first.
    return process.state() == QProcess::NotRunning || process.waitForFinished(milliseconds);
}

bool PrinterChild::succeeded()
{
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QByteArray PrinterChild::output()
{
    process.waitForFinished(-1);
    return process.readAll().trimmed();
}
