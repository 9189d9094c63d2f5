#include "app/Consola.h"

// A terminal here is a byte stream: UTF-8 on the standard error is all it takes.
bool escribeEnConsola(const QString &)
{
    return false;
}
