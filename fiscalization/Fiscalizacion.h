#pragma once

#include "fiscalization/ArgumentosFiscalizacion.h"
#include "fiscalization/Avance.h"
#include "fiscalization/DatosFiscalizacion.h"
#include "fiscalization/Identidad.h"
#include "fiscalization/ImpresoraAnunciada.h"
#include "fiscalization/PasosFiscalizacion.h"
#include "fiscalization/RegistroProgramaciones.h"
#include "fiscalization/Reloj.h"
#include "printer/ImpresoraFiscal.h"
#include "printer/Mensajes.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

// Programs a new printer for one taxpayer: checks, every argument encoded, the printer read anew,
// two confirmations (the first shows what will be written), the printer read once more, then the
// whole sequence, ending with what the printer refused. A printer whose programming was cut after
// its identity, as the registry knows, is offered the steps it still lacks instead.
class Fiscalizacion
{
public:
    // avance is told of every library call, each step of the sequence by its name.
    Fiscalizacion(ImpresoraFiscal &impresora, Mensajes &mensajes, Reloj &reloj,
                  const QLocale &local, Avance &avance, RegistroProgramaciones &registro);

    void ejecuta(const DatosFiscalizacion &datos);

private:
    enum class Fin
    {
        Detenido, // before the first step: the printer was at most read, nothing written
        Programado,
        Interrumpido
    };

    void fiscaliza(const DatosFiscalizacion &datos);
    void completa(const ProgramacionPendiente &pendiente, const DatosFiscalizacion &datos);
    bool faltaCampo(const DatosFiscalizacion &datos);
    // Nothing when a field cannot be encoded; the operator has been told which.
    std::optional<ArgumentosFiscalizacion> codifica(const DatosFiscalizacion &datos);
    bool confirmaDatos(const DatosFiscalizacion &datos, const ArgumentosFiscalizacion &argumentos,
                       const EquipoLeido &equipo);
    bool confirmaCompletar(const ProgramacionPendiente &pendiente, const QString &modelo,
                           const EquipoLeido &equipo);
    bool confirma(const QString &texto);
    void informa(const QString &texto, const QList<Mensajes::LineaDetalle> &detalle = {});
    void concluye(Fin fin);
    Fin programaProtegido(const QList<PasoFiscalizacion> &pasos,
                          const std::function<Fin()> &programa);
    void anotaCausa(const QString &causa);
    Fin programa(const DatosFiscalizacion &datos, const ArgumentosFiscalizacion &argumentos,
                 const QList<PasoFiscalizacion> &pasos);
    Fin programaResto(const ProgramacionPendiente &pendiente,
                      const QList<PasoFiscalizacion> &pasos);
    // The printer read anew, when it is the one shown and holds no taxpayer number yet.
    std::optional<EquipoLeido> equipoSinRuc(const QString &serie);
    bool sigueConRuc(const QString &serie, const QByteArray &ruc);
    bool guarda(const ProgramacionPendiente &programacion);
    Fin envia(const QList<PasoFiscalizacion> &pasos, const ProgramacionPendiente &programacion);
    bool identidadConfirmada(ResultadoPaso &resultado, const ProgramacionPendiente &programacion);
    void olvidaSiTermino(const QString &serie, qsizetype pasosTrasIdentidad);

    ImpresoraAnunciada impresora_;
    Mensajes &mensajes_;
    Reloj &reloj_;
    QLocale local_;
    RegistroProgramaciones &registro_;
    QList<ResultadoPaso> resultados_;
    // Said in the closing box above the steps, when the operator has something to do.
    QString conclusion_;
};
