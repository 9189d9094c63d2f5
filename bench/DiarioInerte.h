#pragma once

#include "fiscalization/Diario.h"

// The window's start is measured, not its log: every line taken and dropped.
class DiarioInerte : public Diario
{
public:
    bool anota(const QDateTime &, const QString &) override { return true; }
    QString lugar() const override { return QString(); }
};
