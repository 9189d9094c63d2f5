#pragma once

#include "FuncionesDirectas.h"
#include "fiscalization/Fiscalizacion.h"

#include <QByteArray>
#include <QDateTime>

// One taxpayer, as the operator would type it in the main window.
DatosFiscalizacion contribuyente();

// The bytes Fiscalizacion sends for one taxpayer, made before the clock starts.
struct SecuenciaDirecta
{
    QByteArray fechaHora;
    QByteArray ruc;
    QByteArray dv;
    QByteArray clave;
    int indicadorZ = 1;
    QByteArray horaLimite;
    QByteArray cliche;

    static SecuenciaDirecta de(const DatosFiscalizacion &datos, const QDateTime &instante);

    // The taxpayer number and serial, read as the check before writing reads them.
    void verificaEquipo(const FuncionesDirectas &funciones) const;
    // The clock and the identity only: enough for a printer that reads as fiscalized.
    void identidad(const FuncionesDirectas &funciones) const;
    // Call for call what Fiscalizacion::ejecuta makes the library do.
    void completa(const FuncionesDirectas &funciones) const;
};
