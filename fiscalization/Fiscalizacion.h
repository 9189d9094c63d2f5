#pragma once

#include "fiscalization/ArgumentosFiscalizacion.h"
#include "fiscalization/Avance.h"
#include "fiscalization/DatosFiscalizacion.h"
#include "fiscalization/ImpresoraAnunciada.h"
#include "fiscalization/PasosFiscalizacion.h"
#include "fiscalization/Reloj.h"
#include "printer/ImpresoraFiscal.h"
#include "printer/Mensajes.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

// Programs a new printer for one taxpayer: checks, every argument encoded, the printer read anew,
// two confirmations (the first shows what will be written), the printer read once more, then the
// whole sequence, ending with what the printer refused.
class Fiscalizacion
{
public:
    // avance is told of every library call, each step of the sequence by its name.
    Fiscalizacion(ImpresoraFiscal &impresora, Mensajes &mensajes, Reloj &reloj,
                  const QLocale &local, Avance &avance);

    void ejecuta(const DatosFiscalizacion &datos);

private:
    enum class Fin
    {
        Detenido, // before the first step: the printer was at most read, nothing written
        Programado,
        Interrumpido
    };

    bool faltaCampo(const DatosFiscalizacion &datos);
    // Nothing when a field cannot be encoded; the operator has been told which.
    std::optional<ArgumentosFiscalizacion> codifica(const DatosFiscalizacion &datos);
    bool confirmaDatos(const DatosFiscalizacion &datos, const ArgumentosFiscalizacion &argumentos);
    bool confirma(const QString &texto);
    void informa(const QString &texto, const QList<Mensajes::LineaDetalle> &detalle = {});
    Fin programaProtegido(const DatosFiscalizacion &datos, const QList<PasoFiscalizacion> &pasos);
    void anotaCausa(const QString &causa);
    Fin programa(const DatosFiscalizacion &datos, const QList<PasoFiscalizacion> &pasos);
    Fin envia(const QList<PasoFiscalizacion> &pasos);

    ImpresoraAnunciada impresora_;
    Mensajes &mensajes_;
    Reloj &reloj_;
    QLocale local_;
    QList<ResultadoPaso> resultados_;
};
