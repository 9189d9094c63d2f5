#pragma once

#include <QString>

// The one rule for "the same RUC": the printer keeps the first 18 characters of the one it is
// sent and pads them with spaces, so two are the same when what it would keep of each, trimmed,
// is the same and not empty.
bool mismoRuc(const QString &uno, const QString &otro);
