#pragma once

#include <QDateTime>
#include <QString>

// Where every line of every trace is kept beyond the work it belongs to, for the day of its time.
class Diario
{
public:
    virtual ~Diario() = default;

    // The line kept, flushed before this returns; false when it could not be.
    virtual bool anota(const QDateTime &hora, const QString &linea) = 0;
    // Its folder, as the system writes a path.
    virtual QString lugar() const = 0;
};
