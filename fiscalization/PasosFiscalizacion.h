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
// instant written is the one after the operator's confirmation; fechaEnviada gets the argument
// that step sends, for the act.
QList<PasoFiscalizacion> pasosFiscalizacion(const ArgumentosFiscalizacion &argumentos,
                                            ImpresoraFiscal &impresora, Reloj &reloj,
                                            QByteArray &fechaEnviada);
// How many steps open it, up to the identity and with it.
qsizetype pasosHastaIdentidad(const QList<PasoFiscalizacion> &pasos);

// The numbers, counted from 1, of the first and the last step after the identity: those a
// record of a programming notes.
struct PasosTrasIdentidad
{
    qsizetype primero;
    qsizetype ultimo;
};
PasosTrasIdentidad pasosTrasIdentidad();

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
    // Not sent this time: done before a programming was cut. Respondido when its answer was
    // noted then; nota says what the printer was found to hold, if anything.
    bool antesDelCorte = false;
};

enum class DetalleDeResultados
{
    Fallidos, // what was not done cleanly
    Todos,    // every step with its answer
};

// "código 1", or what the step got instead, as the closing box says it.
QString respuestaDe(const ResultadoPaso &resultado);

// What the printer refused or warned about, and what it never got, one line each with the
// code's text; nothing when every call was done cleanly. Or every step so, when all are asked.
QList<Mensajes::LineaDetalle> detalleDeResultados(const QList<ResultadoPaso> &resultados,
                                                  DetalleDeResultados cuales);
