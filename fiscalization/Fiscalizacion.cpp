#include "fiscalization/Fiscalizacion.h"

#include "fiscalization/FormatoFecha.h"
#include "fiscalization/NombreArchivo.h"
#include "fiscalization/Ruc.h"
#include "korvfi32/korvfi32.h"
#include "printer/BufferTexto.h"
#include "printer/Cp1252.h"
#include "printer/Retorno.h"

#include <exception>

namespace {

const QString confirmacion = QStringLiteral("Confirmación");
const QString informacion = QStringLiteral("Información");
const QString yaTerminada = QStringLiteral(
    "La programación de esta impresora ya había terminado: la impresora guarda su encabezado. "
    "Se borró su registro; no queda nada que enviar.");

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

QString rucDe(const ProgramacionPendiente &programacion)
{
    return Cp1252::decodifica(programacion.ruc);
}

// Compared as the printer holds a header; the padding at its end may be cut by the read.
bool esSuCliche(const QByteArray &leido, const ArgumentosFiscalizacion &argumentos)
{
    const QByteArray esperado = argumentos.clicheLeido().trimmed();
    return !esperado.isEmpty() && leido.trimmed() == esperado;
}

QList<qsizetype> todos(const QList<PasoFiscalizacion> &pasos)
{
    QList<qsizetype> indices;
    for (qsizetype i = 0; i < pasos.size(); ++i)
        indices.append(i);
    return indices;
}

bool hecho(const ProgramacionPendiente &programacion, qsizetype indice)
{
    const auto respuesta = programacion.respuestas.constFind(int(indice + 1));
    return respuesta != programacion.respuestas.cend() && respondio(*respuesta);
}

// The index of the step whose answer was lost at a cut, or -1: the step after the last that
// answered, or the first after the identity when none has.
qsizetype sinRespuesta(const ProgramacionPendiente &programacion,
                       const QList<PasoFiscalizacion> &pasos)
{
    const qsizetype indice = programacion.respuestas.isEmpty() ? pasosHastaIdentidad(pasos)
                                                               : programacion.respuestas.lastKey();
    return indice < pasos.size() ? indice : -1;
}

} // namespace

Fiscalizacion::Fiscalizacion(ImpresoraFiscal &impresora, Mensajes &mensajes, Reloj &reloj,
                             const QLocale &local, Avance &avance, RegistroProgramaciones &registro,
                             RedactorActa &redactor)
    : impresora_(impresora, avance, lecturaImpresora()), mensajes_(mensajes), reloj_(reloj),
      local_(local), registro_(registro), redactor_(redactor)
{
}

QList<qsizetype>
Fiscalizacion::Completacion::pendientes(const QList<PasoFiscalizacion> &pasos) const
{
    QList<qsizetype> indices;
    for (qsizetype i = pasosHastaIdentidad(pasos); i < pasos.size(); ++i) {
        const bool guardado = clicheGuardado && i == pasos.size() - 1;
        if (!guardado && !hecho(programacion, i))
            indices.append(i);
    }
    return indices;
}

QList<ResultadoPaso>
Fiscalizacion::Completacion::resultados(const QList<PasoFiscalizacion> &pasos) const
{
    const QList<qsizetype> enviados = pendientes(pasos);
    // Only the answers of the steps after it are noted.
    const qsizetype identidad = pasosHastaIdentidad(pasos) - 1;
    QList<ResultadoPaso> lista;
    for (qsizetype i = 0; i < pasos.size(); ++i) {
        ResultadoPaso resultado{pasos[i].nombre};
        resultado.antesDelCorte = !enviados.contains(i);
        const auto respuesta = programacion.respuestas.constFind(int(i + 1));
        if (resultado.antesDelCorte && respuesta != programacion.respuestas.cend()) {
            resultado.estado = ResultadoPaso::Estado::Respondido;
            resultado.codigo = *respuesta;
        }
        if (i == identidad)
            resultado.nota = QStringLiteral("la impresora guarda el RUC enviado");
        else if (i == pasos.size() - 1 && clicheGuardado)
            resultado.nota = QStringLiteral("la impresora guarda este encabezado");
        lista.append(resultado);
    }
    return lista;
}

void Fiscalizacion::ejecuta(const DatosFiscalizacion &datos)
{
    // Held until the closing box has been answered.
    const ReservaPedida pedida = registro_.reserva(datos.serie);
    if (pedida.estado == ReservaPedida::Estado::Ocupada) {
        mensajes_.avisa(QStringLiteral("Otra ventana está programando esta impresora."));
        return;
    }
    if (pedida.estado != ReservaPedida::Estado::Hecha) {
        mensajes_.avisa(pedida.motivo + QStringLiteral(" No se envió nada a la impresora."));
        return;
    }
    const RegistroHallado hallado = registro_.busca(datos.serie);
    if (hallado.estado == RegistroHallado::Estado::Usable &&
        mismoRuc(rucDe(hallado.programacion), datos.ruc))
        completa({hallado.programacion}, datos);
    else if (hallado.estado == RegistroHallado::Estado::Inutilizable)
        completaTecleada(datos);
    else
        fiscaliza(datos);
}

ProgramacionCortada Fiscalizacion::cortada(const IdentidadImpresora &identidad)
{
    using Estado = ProgramacionCortada::Estado;
    if (identidad.estado != IdentidadImpresora::Estado::Fiscalizada)
        return {};
    const RegistroHallado hallado = registro_.busca(identidad.serie);
    if (hallado.estado == RegistroHallado::Estado::Inutilizable) {
        return {Estado::Inutilizable,
                {},
                hallado.motivo +
                    QStringLiteral(" No se usará: escriba de nuevo los datos de la programación y "
                                   "presione «Fiscalizar Equipo». Hasta entonces no se envía nada "
                                   "a la impresora.")};
    }
    // Another taxpayer's record is kept, and never used for this printer.
    if (hallado.estado != RegistroHallado::Estado::Usable ||
        !mismoRuc(identidad.ruc, rucDe(hallado.programacion)))
        return {};
    const ArgumentosFiscalizacion argumentos = hallado.programacion.argumentos();
    const QList<PasoFiscalizacion> pasos =
        pasosFiscalizacion(argumentos, impresora_, reloj_, fechaEnviada_);
    Completacion completacion{hallado.programacion};
    completacion.clicheGuardado = esSuCliche(identidad.cliche, argumentos);
    olvidaSiTermino(completacion, pasos);
    if (registro_.busca(identidad.serie).estado == RegistroHallado::Estado::Ninguno)
        return {Estado::Terminada, {}, yaTerminada};
    return {Estado::Completable, hallado.programacion, {}};
}

void Fiscalizacion::fiscaliza(const DatosFiscalizacion &datos)
{
    if (faltaCampo(datos, true))
        return;
    const std::optional<ArgumentosFiscalizacion> argumentos = codifica(datos);
    if (!argumentos)
        return;
    const std::optional<EquipoLeido> equipo = equipoSinRuc(datos.serie);
    if (!equipo || !confirmaDatos(datos, *argumentos, *equipo))
        return;
    const QList<PasoFiscalizacion> pasos =
        pasosFiscalizacion(*argumentos, impresora_, reloj_, fechaEnviada_);
    QList<ResultadoPaso> resultados;
    for (const PasoFiscalizacion &paso : pasos)
        resultados.append({paso.nombre});
    const Fin fin =
        programaProtegido(resultados, [&] { return programa(datos, *argumentos, pasos); });
    concluye(fin, DetalleDeResultados::Fallidos,
             actaDe(*argumentos, datos.modelo, equipo->serie, fechaEnviada_, resultados_));
}

// The record cannot be used, yet a programming of this printer was cut: the typed data complete
// it as in a window that never closed.
void Fiscalizacion::completaTecleada(const DatosFiscalizacion &datos)
{
    if (faltaCampo(datos, false))
        return;
    const std::optional<ArgumentosFiscalizacion> argumentos = codifica(datos);
    if (!argumentos)
        return;
    completa({programacionDe(datos.serie, *argumentos), true}, datos);
}

void Fiscalizacion::completa(Completacion completacion, const DatosFiscalizacion &datos)
{
    const std::optional<EquipoLeido> equipo = leeEquipo(impresora_, mensajes_, datos.serie);
    if (!equipo)
        return;
    // The identity never took: nothing of that programming is on the printer.
    if (equipo->ruc.isEmpty()) {
        fiscaliza(datos);
        return;
    }
    if (!mismoRuc(equipo->ruc, rucDe(completacion.programacion))) {
        rechazaFiscalizada(equipo->ruc);
        return;
    }
    const ArgumentosFiscalizacion argumentos = completacion.programacion.argumentos();
    const QList<PasoFiscalizacion> pasos =
        pasosFiscalizacion(argumentos, impresora_, reloj_, fechaEnviada_);
    if (!completacion.progresoDesconocido && !hecho(completacion.programacion, pasos.size() - 1))
        completacion.clicheGuardado = guardaElCliche(argumentos);
    const QList<qsizetype> pendientes = completacion.pendientes(pasos);
    if (pendientes.isEmpty()) {
        registro_.quita(completacion.programacion.serie);
        informa(yaTerminada);
        return;
    }
    EnvioDelResto envio{{}, pendientes.contains(pasos.size() - 1)};
    for (const qsizetype indice : pendientes)
        envio.pasos.append(pasos[indice].nombre);
    envio.progresoDesconocido = completacion.progresoDesconocido;
    const qsizetype perdido = sinRespuesta(completacion.programacion, pasos);
    if (!envio.progresoDesconocido && perdido >= 0)
        envio.sinRespuesta = pasos[perdido].nombre;
    if (!confirmaCompletar(argumentos, envio, datos.modelo, *equipo))
        return;
    const Fin fin = programaProtegido(completacion.resultados(pasos),
                                      [&] { return programaResto(completacion, pasos); });
    // The DV is not sent again: the act gives it as the printer holds it.
    ArgumentosFiscalizacion enviados = argumentos;
    enviados.dv = Cp1252::codifica(equipo->dv);
    concluye(fin, DetalleDeResultados::Todos,
             actaDe(enviados, datos.modelo, equipo->serie, completacion.programacion.fechaHora,
                    resultados_));
}

bool Fiscalizacion::faltaCampo(const DatosFiscalizacion &datos, bool conIdentidad)
{
    for (const CampoFiscalizacion &campo : camposFiscalizacion) {
        // Neither the DV nor the key is sent after the identity.
        const bool deIdentidad = campo.argumento == &ArgumentosFiscalizacion::dv ||
                                 campo.argumento == &ArgumentosFiscalizacion::clave;
        if (campo.siFalta && (conIdentidad || !deIdentidad) && (datos.*campo.dato).isEmpty()) {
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
    // The serial in the preview is the one just read from the printer, while the model is the
    // window's.
    return mensajes_.muestraConDetalle(
               QStringLiteral("Esta seguro que verifico los datos del cliente, estos datos no "
                              "podran ser cambiados"),
               avisoDe(equipo) + vistaPrevia(argumentos, datos.modelo, equipo.serie), confirmacion,
               Mensajes::Botones::AceptarCancelar,
               Mensajes::Icono::Ninguno) == Mensajes::Respuesta::Aceptar;
}

bool Fiscalizacion::confirmaCompletar(const ArgumentosFiscalizacion &argumentos,
                                      const EnvioDelResto &envio, const QString &modelo,
                                      const EquipoLeido &equipo)
{
    return mensajes_.muestraConDetalle(
               QStringLiteral("La programación de la impresora %1, serie %2, quedó sin terminar: "
                              "ya guarda el RUC %3. ¿Desea completarla? No se envían de nuevo la "
                              "fecha y hora, el RUC, DV y clave ni los pasos que la impresora ya "
                              "guarda; se envía lo siguiente.")
                   .arg(modelo, equipo.serie, equipo.ruc),
               avisoDe(equipo) + vistaPreviaDelResto(argumentos, envio), confirmacion,
               Mensajes::Botones::AceptarCancelar,
               Mensajes::Icono::Ninguno) == Mensajes::Respuesta::Aceptar;
}

bool Fiscalizacion::confirma(const QString &texto)
{
    return mensajes_.muestra(texto, confirmacion, Mensajes::Botones::AceptarCancelar,
                             Mensajes::Icono::Ninguno) == Mensajes::Respuesta::Aceptar;
}

void Fiscalizacion::informa(const QString &texto)
{
    mensajes_.muestra(texto, informacion, Mensajes::Botones::Aceptar, Mensajes::Icono::Ninguno);
}

void Fiscalizacion::concluye(Fin fin, DetalleDeResultados cuales,
                             const std::optional<ActaFiscalizacion> &acta)
{
    if (fin == Fin::Detenido)
        return;
    // What was sent stays sent; the operator learns the sequence broke off.
    if (fin == Fin::Interrumpido)
        informa(QStringLiteral("Error al fiscalizar equipo"));
    Mensajes::Caja caja{QStringLiteral("Proceso finalizado"),
                        {},
                        informacion,
                        Mensajes::Botones::Aceptar,
                        Mensajes::Icono::Ninguno,
                        std::nullopt};
    if (!conclusion_.isEmpty())
        caja.detalle = {{conclusion_, true}, {}};
    caja.detalle += detalleDeResultados(resultados_, cuales);
    if (acta)
        caja.documentos = {documentoDe(*acta)};
    mensajes_.abre(caja);
}

Mensajes::Documento Fiscalizacion::documentoDe(const ActaFiscalizacion &acta)
{
    return {
        QStringLiteral("Guardar acta…"), QStringLiteral("el acta"),
        nombreDeArchivo(QStringLiteral("acta"), acta.serie, reloj_.ahora(), QStringLiteral("pdf")),
        QStringLiteral("PDF (*.pdf)"),
        [&redactor = redactor_, acta] { return redactor.redacta(acta); }};
}

Fiscalizacion::Fin Fiscalizacion::programaProtegido(const QList<ResultadoPaso> &resultados,
                                                    const std::function<Fin()> &programa)
{
    resultados_ = resultados;
    conclusion_.clear();
    try {
        return programa();
    } catch (const std::exception &error) {
        anotaCausa(QString::fromUtf8(error.what()));
        return Fin::Interrumpido;
    } catch (...) {
        return Fin::Interrumpido;
    }
}

// Steps go in order: the first sent now without an answer is the one that broke off, or the first
// of all when the sequence broke off before sending anything.
void Fiscalizacion::anotaCausa(const QString &causa)
{
    for (ResultadoPaso &resultado : resultados_) {
        if (!resultado.antesDelCorte && resultado.estado != ResultadoPaso::Estado::Respondido) {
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
    Completacion completacion{programacionDe(datos.serie, argumentos)};
    if (!guarda(completacion.programacion))
        return Fin::Detenido;
    const Fin fin = envia(pasos, todos(pasos), completacion.programacion);
    if (fin == Fin::Programado)
        olvidaSiTermino(completacion, pasos);
    return fin;
}

Fiscalizacion::Fin Fiscalizacion::programaResto(Completacion &completacion,
                                                const QList<PasoFiscalizacion> &pasos)
{
    ProgramacionPendiente &programacion = completacion.programacion;
    if (!sigueConRuc(programacion.serie, programacion.ruc))
        return Fin::Detenido;
    // In place of the one that could not be used.
    if (completacion.progresoDesconocido && !guarda(programacion))
        return Fin::Detenido;
    const Fin fin = envia(pasos, completacion.pendientes(pasos), programacion);
    if (fin == Fin::Programado)
        olvidaSiTermino(completacion, pasos);
    return fin;
}

// A read that fails tells nothing: the header is sent again.
bool Fiscalizacion::guardaElCliche(const ArgumentosFiscalizacion &argumentos)
{
    BufferTexto cliche(ImpresoraFiscal::capacidadCliche);
    return respondio(impresora_.Korvelan_FI_ClichePropietario(cliche)) &&
           esSuCliche(cliche.respuesta(), argumentos);
}

std::optional<EquipoLeido> Fiscalizacion::equipoSinRuc(const QString &serie)
{
    const std::optional<EquipoLeido> equipo = leeEquipo(impresora_, mensajes_, serie);
    if (!equipo || equipo->ruc.isEmpty())
        return equipo;
    rechazaFiscalizada(equipo->ruc);
    return std::nullopt;
}

bool Fiscalizacion::sigueConRuc(const QString &serie, const QByteArray &ruc)
{
    const std::optional<EquipoLeido> equipo = leeEquipo(impresora_, mensajes_, serie);
    if (!equipo)
        return false;
    if (mismoRuc(equipo->ruc, Cp1252::decodifica(ruc)))
        return true;
    mensajes_.avisa(QStringLiteral("La impresora conectada ya no guarda el RUC %1. Presione "
                                   "\"Actualizar\" y revise los datos; no se envió nada a la "
                                   "impresora.")
                        .arg(Cp1252::decodifica(ruc)));
    return false;
}

void Fiscalizacion::rechazaFiscalizada(const QString &ruc)
{
    mensajes_.avisa(QStringLiteral("Esta impresora ya tiene grabado el RUC %1: no se puede "
                                   "fiscalizar de nuevo. No se envió nada a la impresora.")
                        .arg(ruc));
}

// Without the record a programming cut from here on could not be completed.
bool Fiscalizacion::guarda(const ProgramacionPendiente &programacion)
{
    if (registro_.guarda(programacion))
        return true;
    // What stands at the record's path, a link or a FIFO say, is named with it.
    const RegistroHallado hallado = registro_.busca(programacion.serie);
    const QString causa =
        hallado.estado == RegistroHallado::Estado::Inutilizable ? hallado.motivo + u' ' : QString();
    mensajes_.avisa(QStringLiteral("No se pudo guardar el registro de esta programación en %1, "
                                   "que permite completarla si se corta. %2No se envió nada a la "
                                   "impresora.")
                        .arg(registro_.lugar(), causa));
    return false;
}

Fiscalizacion::Fin Fiscalizacion::envia(const QList<PasoFiscalizacion> &pasos,
                                        const QList<qsizetype> &enviados,
                                        ProgramacionPendiente &programacion)
{
    for (qsizetype orden = 0; orden < enviados.size(); ++orden) {
        const qsizetype i = enviados[orden];
        ResultadoPaso &resultado = resultados_[i];
        impresora_.anuncia(pasoDeProgramacion(orden + 1, enviados.size(), pasos[i].nombre));
        resultado.estado = ResultadoPaso::Estado::SinRespuesta; // until it answers
        resultado.codigo = pasos[i].envia();
        resultado.estado = ResultadoPaso::Estado::Respondido;
        if (pasos[i].informe != Informe::Callado) {
            iRetorno = resultado.codigo;
            Analisa_iRetorno(mensajes_);
            // Without its identity the printer is new, or another taxpayer's: program nothing
            // more.
            if (pasos[i].informe == Informe::Identidad && !esHecho(iRetorno) &&
                !identidadConfirmada(resultado, programacion))
                return Fin::Interrumpido;
        }
        if (i >= pasosHastaIdentidad(pasos))
            anotaRespuesta(programacion, i + 1, resultado.codigo);
    }
    return Fin::Programado;
}

// Should the record not take it, the one kept before stays: a completion would send this step
// again, as after a cut.
void Fiscalizacion::anotaRespuesta(ProgramacionPendiente &programacion, qsizetype numero,
                                   int codigo)
{
    programacion.respuestas.insert(int(numero), codigo);
    // A completion sends no clock: the one sent before the cut stays.
    if (!fechaEnviada_.isEmpty())
        programacion.fechaHora = fechaEnviada_;
    registro_.guarda(programacion);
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
    if (!mismoRuc(leida.texto, rucDe(programacion)))
        return false;
    resultado.nota = QStringLiteral("pero la impresora guarda el RUC enviado");
    return true;
}

void Fiscalizacion::olvidaSiTermino(const Completacion &completacion,
                                    const QList<PasoFiscalizacion> &pasos)
{
    if (completacion.pendientes(pasos).isEmpty())
        registro_.quita(completacion.programacion.serie);
}
