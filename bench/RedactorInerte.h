#pragma once

#include "fiscalization/ActaFiscalizacion.h"

// The boxes answered at once never ask for the act.
class RedactorInerte : public RedactorActa
{
public:
    QByteArray redacta(const ActaFiscalizacion &) override { return {}; }
};
