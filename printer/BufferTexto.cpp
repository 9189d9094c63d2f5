/*
 * Keeps an answer within its stated capacity even when the library overwrites the final zero byte.
 */
#include "printer/BufferTexto.h"

BufferTexto::BufferTexto(int capacidad) : capacidad_(capacidad), bytes_(capacidad + 1, ' ')
{
    bytes_[capacidad] = '\0';
}

QByteArray BufferTexto::respuesta() const
{
    const int fin = bytes_.indexOf('\0');
    return bytes_.left(fin < 0 || fin > capacidad_ ? capacidad_ : fin);
}
