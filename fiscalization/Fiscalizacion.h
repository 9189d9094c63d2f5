#pragma once

#include "fiscalization/ArgumentosFiscalizacion.h"
#include "fiscalization/Reloj.h"
#include "printer/ImpresoraFiscal.h"
#include "printer/Mensajes.h"

#include <QLocale>
#include <QString>

#include <optional>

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

// Programs a new printer for one taxpayer: checks, every argument encoded, two confirmations
// (the first shows what will be written), then the whole sequence.
class Fiscalizacion
{
public:
    Fiscalizacion(ImpresoraFiscal &impresora, Mensajes &mensajes, Reloj &reloj,
                  const QLocale &local);

    void ejecuta(const DatosFiscalizacion &datos);

private:
    enum class Fin
    {
        FechaRechazada, // nothing was sent
        Programado,
        Interrumpido
    };

    bool faltaCampo(const DatosFiscalizacion &datos);
    // Nothing when a field cannot be encoded; the operator has been told which.
    std::optional<ArgumentosFiscalizacion> codifica(const DatosFiscalizacion &datos);
    bool confirmaDatos(const ArgumentosFiscalizacion &argumentos);
    bool confirma(const QString &texto);
    void informa(const QString &texto);
    Fin programaProtegido(const ArgumentosFiscalizacion &argumentos);
    Fin programa(const ArgumentosFiscalizacion &argumentos);
    void programaAjustesFijos(const ArgumentosFiscalizacion &argumentos);

    ImpresoraFiscal &impresora_;
    Mensajes &mensajes_;
    Reloj &reloj_;
    QLocale local_;
};
