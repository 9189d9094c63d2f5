#pragma once

#include "fiscalization/ArgumentosFiscalizacion.h"
#include "fiscalization/Reloj.h"
#include "printer/ImpresoraFiscal.h"
#include "printer/Mensajes.h"

#include <QList>
#include <QString>

#include <functional>

// One call of the programming sequence, named as the final report names it.
struct PasoFiscalizacion
{
    enum class Informe
    {
        Callado,   // its answer is only kept for the final report
        Informado, // kept in iRetorno and reported at once
        // also: after any code but 1 the taxpayer number is read back, and the sequence ends
        // unless the printer holds the one sent
        Identidad,
    };

    QString nombre; // what it programs and the value sent
    std::function<int()> envia;
    Informe informe = Informe::Callado;
};

// The sequence, from the clock to the header. The clock is read when its step is sent, so the
// instant written is the one after the operator's confirmation.
QList<PasoFiscalizacion> pasosFiscalizacion(const ArgumentosFiscalizacion &argumentos,
                                            ImpresoraFiscal &impresora, Reloj &reloj);
// The clock and the identity open it.
constexpr qsizetype pasosHastaIdentidad = 2;
// Its ten steps after the identity, from the receipt names to the header.
QList<PasoFiscalizacion> pasosTrasIdentidad(const ArgumentosFiscalizacion &argumentos,
                                            ImpresoraFiscal &impresora, Reloj &reloj);

struct ResultadoPaso
{
    enum class Estado
    {
        NoEnviado,
        SinRespuesta, // the call broke off without an answer
        Respondido,
    };

    QString nombre;
    Estado estado = Estado::NoEnviado;
    int codigo = 0;  // when Respondido
    QString causa{}; // the error that broke the sequence off here
    QString nota{};  // what the printer was found to hold after an unclear answer
};

// "código 1", or what the step got instead, as the closing box says it.
QString respuestaDe(const ResultadoPaso &resultado);

// What the printer refused or warned about, and what it never got, one line each with the
// code's text; nothing when every call was done cleanly.
QList<Mensajes::LineaDetalle> detalleDeResultados(const QList<ResultadoPaso> &resultados);
