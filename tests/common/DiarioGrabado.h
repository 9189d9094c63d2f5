#pragma once

#include "fiscalization/Diario.h"

#include <QList>

// Keeps every line in memory with its time, or refuses them all when told to.
class DiarioGrabado : public Diario
{
public:
    struct Linea
    {
        QDateTime hora;
        QString texto;
    };

    QList<Linea> lineas;
    bool rechaza = false;

    bool anota(const QDateTime &hora, const QString &linea) override
    {
        if (rechaza)
            return false;
        lineas.append({hora, linea});
        return true;
    }
    QString lugar() const override { return QStringLiteral("/diario/grabado"); }
};
