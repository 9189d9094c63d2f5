#pragma once

#include <QByteArray>

// A caller-owned answer buffer: the stated capacity filled with spaces, plus one zero byte past
// the end, so a library that writes a terminator after a full answer stays inside it.
class BufferTexto
{
public:
    explicit BufferTexto(int capacidad);

    int capacidad() const { return capacidad_; }
    char *datos() { return bytes_.data(); }

    // What the library answered: up to the first zero byte, or the whole capacity.
    QByteArray respuesta() const;

private:
    int capacidad_;
    QByteArray bytes_;
};
