#pragma once

#include "fiscalization/ActaFiscalizacion.h"

#include <QList>

// Writes down each act it is asked for and gives its serial as the file's bytes.
class RedactorGrabado : public RedactorActa
{
public:
    QList<ActaFiscalizacion> actas;

    QByteArray redacta(const ActaFiscalizacion &acta) override
    {
        actas.append(acta);
        return acta.serie.toUtf8();
    }
};
