#pragma once

#include "fiscalization/Reloj.h"
#include "printer/ImpresoraFiscal.h"
#include "printer/Mensajes.h"

#include <QLocale>
#include <QString>

// The operator's entries as the main window holds them, never trimmed.
struct DatosFiscalizacion
{
    QString ruc;
    QString dv;
    QString clave;
    QString nombre;
    QString direccion;
    QString telefonos;
    QString opcional;
    bool cierreZAutomatico = false;
    QString limiteHoras; // as the hour-limit field displays it
};

// Programs a new printer for one taxpayer: checks, two confirmations, then the whole sequence.
class Fiscalizacion
{
public:
    Fiscalizacion(ImpresoraFiscal &impresora, Mensajes &mensajes, Reloj &reloj,
                  const QLocale &local);

    void ejecuta(const DatosFiscalizacion &datos);

private:
    bool faltaCampo(const DatosFiscalizacion &datos);
    bool confirma(const QString &texto);
    void informa(const QString &texto);
    // False when the operator turned down the date, and nothing was sent.
    bool programa(const DatosFiscalizacion &datos);
    void programaAjustesFijos(const DatosFiscalizacion &datos);

    ImpresoraFiscal &impresora_;
    Mensajes &mensajes_;
    Reloj &reloj_;
    QLocale local_;
};
