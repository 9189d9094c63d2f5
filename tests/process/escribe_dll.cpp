#include "ImagenPe.h"

#include <QFile>

// Writes the DLL whose import descriptors all name one 400 KB name into the file given.
int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    const QByteArray dll = dllDeNombresLargos();
    QFile archivo(QString::fromLocal8Bit(argv[1]));
    return archivo.open(QIODevice::WriteOnly) && archivo.write(dll) == dll.size() ? 0 : 1;
}
