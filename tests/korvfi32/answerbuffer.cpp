/*
 * Surrounds the program's buffer size with '#' fill, so that bytes the library left alone, or
 * wrote past the terminator, can be told apart afterwards.
 */
#include "answerbuffer.h"

AnswerBuffer::AnswerBuffer(qsizetype capacity)
    : capacity(capacity), bytes(capacity + 1 + guardSize, unwritten)
{
}

bool AnswerBuffer::terminatedAtCapacity() const
{
    return bytes.at(capacity) == '\0' &&
           bytes.mid(capacity + 1) == QByteArray(guardSize, unwritten);
}

bool AnswerBuffer::untouched() const
{
    return bytes == QByteArray(bytes.size(), unwritten);
}

QByteArray AnswerBuffer::padded(const QByteArray &text, qsizetype width)
{
    // The last argument cuts a text longer than width.
    return text.leftJustified(width, ' ', true);
}
