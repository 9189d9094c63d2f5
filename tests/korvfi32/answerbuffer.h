#ifndef ANSWERBUFFER_H
#define ANSWERBUFFER_H

#include <QByteArray>

// An answer buffer as the program passes it (capacity + 1 bytes), followed here by guard bytes
// that show whether the library wrote past its terminator.
class AnswerBuffer
{
public:
    explicit AnswerBuffer(qsizetype capacity);

    char *data() { return bytes.data(); }
    // The first capacity bytes, as the program reads the answer.
    QByteArray text() const { return bytes.left(capacity); }
    // A zero byte at [capacity] and nothing written after it.
    bool terminatedAtCapacity() const;
    bool untouched() const;

    static QByteArray padded(const QByteArray &text, qsizetype width);

private:
    static constexpr char unwritten = '#';
    static constexpr qsizetype guardSize = 16;
    qsizetype capacity;
    QByteArray bytes;
};

#endif
