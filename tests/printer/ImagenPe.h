#pragma once

#include <QByteArray>
#include <QStringList>

// A minimal PE image as a linker lays it out: DOS header, signature, file header, optional
// header with its data directories, one section holding the import descriptors and their names.
struct ImagenPe
{
    quint16 maquina = 0x14c;
    quint16 formato = 0x10b;
    quint16 caracteristicas = 0x2102; // DLL, 32-bit machine, executable image
    QStringList importa;
    quint32 rvaNombre = 0; // when set, every import's name points there instead
    int descriptores =
        0; // when set, that many descriptors, the ones past the names naming the last
    bool sinTamanoVirtual = false;

    QByteArray bytes() const
    {
        const bool mas = formato == 0x20b;
        const int tamanoOpcional = (mas ? 112 : 96) + 16 * 8;
        const int pe = 0x80;
        const int seccion = pe + 4 + 20 + tamanoOpcional;
        const int datos = 0x200;
        const quint32 rvaSeccion = 0x1000;

        const int cuantos = qMax(descriptores, int(importa.size()));
        QByteArray tabla((cuantos + 1) * 20, '\0');
        QByteArray nombres;
        for (int i = 0; i < cuantos; ++i) {
            if (i < importa.size()) {
                const quint32 rva =
                    rvaNombre ? rvaNombre : rvaSeccion + quint32(tabla.size() + nombres.size());
                pon(tabla, i * 20 + 12, rva, 4);
                nombres += importa[i].toLatin1() + '\0';
            } else {
                tabla.replace(i * 20, 20, tabla.mid((i - 1) * 20, 20));
            }
        }
        const QByteArray contenido = tabla + nombres;

        QByteArray imagen(datos + contenido.size(), '\0');
        imagen.replace(0, 2, "MZ");
        pon(imagen, 0x3c, pe, 4);
        imagen.replace(pe, 4, QByteArray("PE\0\0", 4));
        pon(imagen, pe + 4, maquina, 2);
        pon(imagen, pe + 6, 1, 2);
        pon(imagen, pe + 20, quint32(tamanoOpcional), 2);
        pon(imagen, pe + 22, caracteristicas, 2);
        const int opcional = pe + 24;
        pon(imagen, opcional, formato, 2);
        const int directorios = opcional + (mas ? 112 : 96);
        pon(imagen, directorios - 4, 16, 4);
        if (!importa.isEmpty())
            pon(imagen, directorios + 8, rvaSeccion, 4);
        pon(imagen, seccion + 8, sinTamanoVirtual ? 0 : quint32(contenido.size()), 4);
        pon(imagen, seccion + 12, rvaSeccion, 4);
        pon(imagen, seccion + 16, quint32(contenido.size()), 4);
        pon(imagen, seccion + 20, datos, 4);
        imagen.replace(datos, contenido.size(), contenido);
        return imagen;
    }

    static void pon(QByteArray &destino, int posicion, quint32 valor, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            destino[posicion + i] = char(valor >> (8 * i) & 0xff);
    }
};

// A 32-bit DLL of about 480 KB whose 4096 import descriptors all name one 400,000-byte name.
inline QByteArray dllDeNombresLargos()
{
    ImagenPe imagen;
    imagen.importa = {QString(400000, QLatin1Char('A'))};
    imagen.descriptores = 4096;
    return imagen.bytes();
}
