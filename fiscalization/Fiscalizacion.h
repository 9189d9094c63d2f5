#pragma once

#include "fiscalization/ActaFiscalizacion.h"
#include "fiscalization/ArgumentosFiscalizacion.h"
#include "fiscalization/Avance.h"
#include "fiscalization/DatosFiscalizacion.h"
#include "fiscalization/Identidad.h"
#include "fiscalization/ImpresoraAnunciada.h"
#include "fiscalization/PasosFiscalizacion.h"
#include "fiscalization/RegistroProgramaciones.h"
#include "fiscalization/Reloj.h"
#include "fiscalization/VistaPrevia.h"
#include "printer/ImpresoraFiscal.h"
#include "printer/Mensajes.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

// What the refresh of a printer finds of a programming of it cut after the identity.
struct ProgramacionCortada
{
    enum class Estado
    {
        Ninguna,     // nothing to complete: no record, or one of another taxpayer, kept unused
        Completable, // programacion is the record's, the printer holds its RUC
        Terminada,   // the printer holds the last step: the record has been removed; aviso says so
        Inutilizable // a record is there that cannot be used; aviso is the box that says so
    };

    Estado estado = Estado::Ninguna;
    ProgramacionPendiente programacion{};
    QString aviso{};
};

// Programs a new printer for one taxpayer: checks, every argument encoded, the printer read anew,
// two confirmations (the first shows what will be written), the printer read once more, then the
// whole sequence, ending with what the printer refused. A printer whose programming was cut after
// its identity, as the registry knows, is offered the steps it still lacks instead. The printer's
// serial is reserved for the whole run, so that no other copy programs it meanwhile. A
// programming whose every step was answered closes with its act to save.
class Fiscalizacion
{
public:
    // avance is told of every library call, each step of the sequence by its name; redactor
    // makes the act's file when the operator asks for it.
    Fiscalizacion(ImpresoraFiscal &impresora, Mensajes &mensajes, Reloj &reloj,
                  const QLocale &local, Avance &avance, RegistroProgramaciones &registro,
                  RedactorActa &redactor);

    void ejecuta(const DatosFiscalizacion &datos);
    // For the printer just refreshed; a record found finished is removed.
    ProgramacionCortada cortada(const IdentidadImpresora &identidad);

private:
    enum class Fin
    {
        Detenido, // before the first step: the printer was at most read, nothing written
        Programado,
        Interrumpido
    };

    // A programming and what its printer was found to hold beyond the answers it notes.
    struct Completacion
    {
        ProgramacionPendiente programacion;
        // Typed anew over a record that could not be used: none of its answers is known.
        bool progresoDesconocido = false;
        // The header read back is this programming's.
        bool clicheGuardado = false;

        // The steps after the identity the printer still lacks, in their order.
        QList<qsizetype> pendientes(const QList<PasoFiscalizacion> &pasos) const;
        // Every step, those the printer holds already marked as done before the cut.
        QList<ResultadoPaso> resultados(const QList<PasoFiscalizacion> &pasos) const;
    };

    void fiscaliza(const DatosFiscalizacion &datos);
    void completaTecleada(const DatosFiscalizacion &datos);
    void completa(Completacion completacion, const DatosFiscalizacion &datos);
    bool faltaCampo(const DatosFiscalizacion &datos, bool conIdentidad);
    // Nothing when a field cannot be encoded; the operator has been told which.
    std::optional<ArgumentosFiscalizacion> codifica(const DatosFiscalizacion &datos);
    bool confirmaDatos(const DatosFiscalizacion &datos, const ArgumentosFiscalizacion &argumentos,
                       const EquipoLeido &equipo);
    bool confirmaCompletar(const ArgumentosFiscalizacion &argumentos, const EnvioDelResto &envio,
                           const QString &modelo, const EquipoLeido &equipo);
    bool confirma(const QString &texto);
    void informa(const QString &texto);
    void concluye(Fin fin, DetalleDeResultados cuales,
                  const std::optional<ActaFiscalizacion> &acta);
    Mensajes::Documento documentoDe(const ActaFiscalizacion &acta);
    Fin programaProtegido(const QList<ResultadoPaso> &resultados,
                          const std::function<Fin()> &programa);
    void anotaCausa(const QString &causa);
    Fin programa(const DatosFiscalizacion &datos, const ArgumentosFiscalizacion &argumentos,
                 const QList<PasoFiscalizacion> &pasos);
    Fin programaResto(Completacion &completacion, const QList<PasoFiscalizacion> &pasos);
    bool guardaElCliche(const ArgumentosFiscalizacion &argumentos);
    // The printer read anew, when it is the one shown and holds no taxpayer number yet.
    std::optional<EquipoLeido> equipoSinRuc(const QString &serie);
    bool sigueConRuc(const QString &serie, const QByteArray &ruc);
    void rechazaFiscalizada(const QString &ruc);
    bool guarda(const ProgramacionPendiente &programacion);
    Fin envia(const QList<PasoFiscalizacion> &pasos, const QList<qsizetype> &enviados,
              ProgramacionPendiente &programacion);
    void anotaRespuesta(ProgramacionPendiente &programacion, qsizetype numero, int codigo);
    bool identidadConfirmada(ResultadoPaso &resultado, const ProgramacionPendiente &programacion);
    void olvidaSiTermino(const Completacion &completacion, const QList<PasoFiscalizacion> &pasos);

    ImpresoraAnunciada impresora_;
    Mensajes &mensajes_;
    Reloj &reloj_;
    QLocale local_;
    RegistroProgramaciones &registro_;
    RedactorActa &redactor_;
    QList<ResultadoPaso> resultados_;
    // The clock step's argument, once sent.
    QByteArray fechaEnviada_;
    // Said in the closing box above the steps, when the operator has something to do.
    QString conclusion_;
};
