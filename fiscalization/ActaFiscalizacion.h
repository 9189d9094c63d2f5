#pragma once

#include "fiscalization/ArgumentosFiscalizacion.h"
#include "fiscalization/PasosFiscalizacion.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What a finished programming wrote into one printer, for the act the technician keeps with the
// printer's papers: each value decoded from the very bytes sent, each step with its answer as
// the closing box gives it. It has no member for the key.
struct ActaFiscalizacion
{
    struct Paso
    {
        QString nombre;
        QString respuesta;
        bool antesDelCorte = false; // answered in the run that was cut, not in this one
    };

    QByteArray fechaHora; // the clock step's own argument, "ddmmyyhhMMss"
    QString modelo;
    QString serie;
    QString ruc;
    QString dv;
    std::array<QString, 4> cliche; // name, address, telephones, optional line, as sent
    QStringList comprobantes;
    QString moneda;
    QStringList alicuotas;
    bool cierreZAutomatico = false;
    QString horaLimite;
    QList<Paso> pasos;
};

// The act of a programming whose every step was answered 1 or -27, now or before a cut; nothing
// otherwise, for then the printer may not hold what the act would say.
std::optional<ActaFiscalizacion> actaDe(const ArgumentosFiscalizacion &argumentos,
                                        const QString &modelo, const QString &serie,
                                        const QByteArray &fechaHora,
                                        const QList<ResultadoPaso> &resultados);

// Makes the act's file, in the layer that can draw it.
class RedactorActa
{
public:
    virtual ~RedactorActa() = default;

    virtual QByteArray redacta(const ActaFiscalizacion &acta) = 0;
};

// "22/12/26 09:16:02" from "221226091602", the two-digit year as the printer keeps it.
QString fechaHoraLegible(const QByteArray &fechaHora);
