/*
 * Gives local system time and pauses by blocking the calling thread.
 */
#include "fiscalization/RelojSistema.h"

#include <QThread>

QDateTime RelojSistema::ahora()
{
    return QDateTime::currentDateTime();
}

void RelojSistema::espera(int milisegundos)
{
    QThread::msleep(milisegundos);
}
