#include "functions/AbridorSistema.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

void AbridorSistema::abre(const QString &ruta, QWidget *dueno)
{
    // The editor runs on its own; whether it started is not the program's concern.
#ifdef Q_OS_WIN
    const QByteArray argumento = ruta.toLocal8Bit();
    ShellExecuteA(dueno ? reinterpret_cast<HWND>(dueno->winId()) : nullptr, "open", "notepad.exe",
                  argumento.constData(), nullptr, SW_SHOW);
#else
    Q_UNUSED(dueno);
    QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
#endif
}
