#include "fiscalization/Fiscalizacion.h"

#include "fiscalization/FormatoFecha.h"
#include "fiscalization/VistaPrevia.h"
#include "korvfi32/korvfi32.h"
#include "printer/Cp1252.h"
#include "printer/Retorno.h"

#include <algorithm>
#include <exception>

namespace {

const QString confirmacion = QStringLiteral("Confirmación");
const QString informacion = QStringLiteral("Información");

using Informe = PasoFiscalizacion::Informe;

// Above the preview, when the printer answered a read with its status warning.
QList<Mensajes::LineaDetalle> avisoDe(const EquipoLeido &equipo)
{
    if (!equipo.conAviso)
        return {};
    return {{QStringLiteral("La impresora respondió con un aviso de estado (código %1): revise el "
                            "papel y la tapa antes de seguir.")
                 .arg(KORVFI32_STATUS_WARNING),
             true},
            {}};
}

} // namespace

Fiscalizacion::Fiscalizacion(ImpresoraFiscal &impresora, Mensajes &mensajes, Reloj &reloj,
                             const QLocale &local, Avance &avance, RegistroProgramaciones &registro)
    : impresora_(impresora, avance, lecturaImpresora()), mensajes_(mensajes), reloj_(reloj),
      local_(local), registro_(registro)
{
}

void Fiscalizacion::ejecuta(const DatosFiscalizacion &datos)
{
    const RegistroHallado hallado = registro_.busca(datos.serie);
    if (hallado.estado == RegistroHallado::Estado::Usable &&
        Cp1252::decodifica(hallado.programacion.ruc) == datos.ruc)
        completa(hallado.programacion, datos);
    else
        fiscaliza(datos);
}

void Fiscalizacion::fiscaliza(const DatosFiscalizacion &datos)
{
    if (faltaCampo(datos))
        return;
    const std::optional<ArgumentosFiscalizacion> argumentos = codifica(datos);
    if (!argumentos)
        return;
    const std::optional<EquipoLeido> equipo = equipoSinRuc(datos.serie);
    if (!equipo || !confirmaDatos(datos, *argumentos, *equipo))
        return;
    const QList<PasoFiscalizacion> pasos = pasosFiscalizacion(*argumentos, impresora_, reloj_);
    concluye(programaProtegido(pasos, [&] { return programa(datos, *argumentos, pasos); }));
}

void Fiscalizacion::completa(const ProgramacionPendiente &pendiente,
                             const DatosFiscalizacion &datos)
{
    const std::optional<EquipoLeido> equipo = leeEquipo(impresora_, mensajes_, datos.serie);
    if (!equipo)
        return;
    // The identity never took: nothing of that programming is on the printer.
    if (equipo->ruc.isEmpty()) {
        fiscaliza(datos);
        return;
    }
    if (!guardaElRuc(equipo->ruc, pendiente.ruc)) {
        rechazaFiscalizada(mensajes_, equipo->ruc);
        return;
    }
    if (!confirmaCompletar(pendiente, datos.modelo, *equipo))
        return;
    const ArgumentosFiscalizacion argumentos = pendiente.argumentos();
    const QList<PasoFiscalizacion> pasos = pasosTrasIdentidad(argumentos, impresora_, reloj_);
    concluye(programaProtegido(pasos, [&] { return programaResto(pendiente, pasos); }));
}

bool Fiscalizacion::faltaCampo(const DatosFiscalizacion &datos)
{
    for (const CampoFiscalizacion &campo : camposFiscalizacion) {
        if (campo.siFalta && (datos.*campo.dato).isEmpty()) {
            mensajes_.avisa(QString::fromUtf8(campo.siFalta));
            return true;
        }
    }
    return false;
}

std::optional<ArgumentosFiscalizacion> Fiscalizacion::codifica(const DatosFiscalizacion &datos)
{
    try {
        return codificaArgumentos(datos);
    } catch (const CampoNoCodificable &error) {
        mensajes_.avisa(error.aviso());
        return std::nullopt;
    }
}

bool Fiscalizacion::confirmaDatos(const DatosFiscalizacion &datos,
                                  const ArgumentosFiscalizacion &argumentos,
                                  const EquipoLeido &equipo)
{
    return mensajes_.muestraConDetalle(
               QStringLiteral("Esta seguro que verifico los datos del cliente, estos datos no "
                              "podran ser cambiados"),
               avisoDe(equipo) + vistaPrevia(argumentos, datos.modelo, equipo.serie), confirmacion,
               Mensajes::Botones::AceptarCancelar,
               Mensajes::Icono::Ninguno) == Mensajes::Respuesta::Aceptar;
}

bool Fiscalizacion::confirmaCompletar(const ProgramacionPendiente &pendiente, const QString &modelo,
                                      const EquipoLeido &equipo)
{
    return mensajes_.muestraConDetalle(
               QStringLiteral("La programación de la impresora %1, serie %2, quedó sin terminar: "
                              "ya guarda el RUC %3. ¿Desea completarla? No se envían de nuevo la "
                              "fecha y hora ni el RUC, DV y clave; se envía lo siguiente.")
                   .arg(modelo, equipo.serie, equipo.ruc),
               avisoDe(equipo) + vistaPreviaDelResto(pendiente.argumentos()), confirmacion,
               Mensajes::Botones::AceptarCancelar,
               Mensajes::Icono::Ninguno) == Mensajes::Respuesta::Aceptar;
}

bool Fiscalizacion::confirma(const QString &texto)
{
    return mensajes_.muestra(texto, confirmacion, Mensajes::Botones::AceptarCancelar,
                             Mensajes::Icono::Ninguno) == Mensajes::Respuesta::Aceptar;
}

void Fiscalizacion::informa(const QString &texto, const QList<Mensajes::LineaDetalle> &detalle)
{
    // A clean run ends with the plain box.
    if (detalle.isEmpty())
        mensajes_.muestra(texto, informacion, Mensajes::Botones::Aceptar, Mensajes::Icono::Ninguno);
    else
        mensajes_.muestraConDetalle(texto, detalle, informacion, Mensajes::Botones::Aceptar,
                                    Mensajes::Icono::Ninguno);
}

void Fiscalizacion::concluye(Fin fin)
{
    if (fin == Fin::Detenido)
        return;
    // What was sent stays sent; the operator learns the sequence broke off.
    if (fin == Fin::Interrumpido)
        informa(QStringLiteral("Error al fiscalizar equipo"));
    QList<Mensajes::LineaDetalle> detalle;
    if (!conclusion_.isEmpty())
        detalle = {{conclusion_, true}, {}};
    informa(QStringLiteral("Proceso finalizado"), detalle + detalleDeResultados(resultados_));
}

Fiscalizacion::Fin Fiscalizacion::programaProtegido(const QList<PasoFiscalizacion> &pasos,
                                                    const std::function<Fin()> &programa)
{
    resultados_.clear();
    conclusion_.clear();
    for (const PasoFiscalizacion &paso : pasos)
        resultados_.append({paso.nombre});
    try {
        return programa();
    } catch (const std::exception &error) {
        anotaCausa(QString::fromUtf8(error.what()));
        return Fin::Interrumpido;
    } catch (...) {
        return Fin::Interrumpido;
    }
}

// Steps go in order: the first without an answer is the one that broke off, or the first of all
// when the sequence broke off before sending anything.
void Fiscalizacion::anotaCausa(const QString &causa)
{
    for (ResultadoPaso &resultado : resultados_) {
        if (resultado.estado != ResultadoPaso::Estado::Respondido) {
            resultado.causa = causa;
            return;
        }
    }
}

Fiscalizacion::Fin Fiscalizacion::programa(const DatosFiscalizacion &datos,
                                           const ArgumentosFiscalizacion &argumentos,
                                           const QList<PasoFiscalizacion> &pasos)
{
    const QString fechaMostrada = fechaParaConfirmar(reloj_.ahora(), local_);
    if (!confirma(QStringLiteral("Es correcta la fecha que se grabara en el equipo ?  ") +
                  fechaMostrada))
        return Fin::Detenido;
    // The operator may have swapped printers while the boxes were open.
    if (!equipoSinRuc(datos.serie))
        return Fin::Detenido;
    const ProgramacionPendiente programacion = programacionDe(datos.serie, argumentos);
    if (!guarda(programacion))
        return Fin::Detenido;
    const Fin fin = envia(pasos, programacion);
    if (fin == Fin::Programado)
        olvidaSiTermino(programacion.serie, pasos.size() - pasosHastaIdentidad);
    return fin;
}

Fiscalizacion::Fin Fiscalizacion::programaResto(const ProgramacionPendiente &pendiente,
                                                const QList<PasoFiscalizacion> &pasos)
{
    if (!sigueConRuc(pendiente.serie, pendiente.ruc))
        return Fin::Detenido;
    const Fin fin = envia(pasos, pendiente);
    if (fin == Fin::Programado)
        olvidaSiTermino(pendiente.serie, pasos.size());
    return fin;
}

std::optional<EquipoLeido> Fiscalizacion::equipoSinRuc(const QString &serie)
{
    const std::optional<EquipoLeido> equipo = leeEquipo(impresora_, mensajes_, serie);
    if (!equipo || equipo->ruc.isEmpty())
        return equipo;
    rechazaFiscalizada(mensajes_, equipo->ruc);
    return std::nullopt;
}

bool Fiscalizacion::sigueConRuc(const QString &serie, const QByteArray &ruc)
{
    const std::optional<EquipoLeido> equipo = leeEquipo(impresora_, mensajes_, serie);
    if (!equipo)
        return false;
    if (guardaElRuc(equipo->ruc, ruc))
        return true;
    mensajes_.avisa(QStringLiteral("La impresora conectada ya no guarda el RUC %1. Presione "
                                   "\"Actualizar\" y revise los datos; no se envió nada a la "
                                   "impresora.")
                        .arg(Cp1252::decodifica(ruc)));
    return false;
}

// Without the record a programming cut from here on could not be completed.
bool Fiscalizacion::guarda(const ProgramacionPendiente &programacion)
{
    if (registro_.guarda(programacion))
        return true;
    mensajes_.avisa(QStringLiteral("No se pudo guardar el registro de esta programación en %1, "
                                   "que permite completarla si se corta. No se envió nada a la "
                                   "impresora.")
                        .arg(registro_.lugar()));
    return false;
}

Fiscalizacion::Fin Fiscalizacion::envia(const QList<PasoFiscalizacion> &pasos,
                                        const ProgramacionPendiente &programacion)
{
    for (qsizetype i = 0; i < pasos.size(); ++i) {
        ResultadoPaso &resultado = resultados_[i];
        impresora_.anuncia(pasoDeProgramacion(i + 1, pasos.size(), pasos[i].nombre));
        resultado.estado = ResultadoPaso::Estado::SinRespuesta; // until it answers
        resultado.codigo = pasos[i].envia();
        resultado.estado = ResultadoPaso::Estado::Respondido;
        if (pasos[i].informe == Informe::Callado)
            continue;
        iRetorno = resultado.codigo;
        Analisa_iRetorno(mensajes_);
        // Without its identity the printer is new, or another taxpayer's: program nothing more.
        if (pasos[i].informe == Informe::Identidad && !esHecho(iRetorno) &&
            !identidadConfirmada(resultado, programacion))
            return Fin::Interrumpido;
    }
    return Fin::Programado;
}

// An answer other than 1 may come from a printer that acted: a warning, or an answer lost on
// the cable. What the printer holds decides.
bool Fiscalizacion::identidadConfirmada(ResultadoPaso &resultado,
                                        const ProgramacionPendiente &programacion)
{
    const LecturaImpresora leida = leeRuc(impresora_);
    if (!respondio(leida.codigo)) {
        conclusion_ = QStringLiteral(
            "No se pudo confirmar si la impresora guardó el RUC. Revise la conexión y presione "
            "«Fiscalizar Equipo» de nuevo, sin presionar «Actualizar»: si la impresora guarda "
            "este RUC, el programa ofrece completar la programación.");
        return false;
    }
    // The record stays: a later read may find the RUC, and only then is it used.
    if (!guardaElRuc(leida.texto, programacion.ruc))
        return false;
    resultado.nota = QStringLiteral("pero la impresora guarda el RUC enviado");
    return true;
}

// The steps after the identity are the last ones sent.
void Fiscalizacion::olvidaSiTermino(const QString &serie, qsizetype pasosTrasIdentidad)
{
    const bool todosRespondieron =
        std::all_of(resultados_.cend() - pasosTrasIdentidad, resultados_.cend(),
                    [](const ResultadoPaso &resultado) {
                        return resultado.estado == ResultadoPaso::Estado::Respondido &&
                               respondio(resultado.codigo);
                    });
    if (todosRespondieron)
        registro_.quita(serie);
}
