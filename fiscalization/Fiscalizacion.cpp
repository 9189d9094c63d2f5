#include "fiscalization/Fiscalizacion.h"

#include "fiscalization/FormatoFecha.h"
#include "fiscalization/Identidad.h"
#include "fiscalization/VistaPrevia.h"
#include "printer/Retorno.h"

#include <exception>

namespace {

const QString confirmacion = QStringLiteral("Confirmación");
const QString informacion = QStringLiteral("Información");

using Informe = PasoFiscalizacion::Informe;

} // namespace

Fiscalizacion::Fiscalizacion(ImpresoraFiscal &impresora, Mensajes &mensajes, Reloj &reloj,
                             const QLocale &local, Avance &avance)
    : impresora_(impresora, avance, lecturaImpresora()), mensajes_(mensajes), reloj_(reloj),
      local_(local)
{
}

void Fiscalizacion::ejecuta(const DatosFiscalizacion &datos)
{
    if (faltaCampo(datos))
        return;
    const std::optional<ArgumentosFiscalizacion> argumentos = codifica(datos);
    if (!argumentos || !confirmaDatos(datos, *argumentos))
        return;
    const Fin fin = programaProtegido(datos, pasosFiscalizacion(*argumentos, impresora_, reloj_));
    if (fin == Fin::Detenido)
        return;
    // What was sent stays sent; the operator learns the sequence broke off.
    if (fin == Fin::Interrumpido)
        informa(QStringLiteral("Error al fiscalizar equipo"));
    informa(QStringLiteral("Proceso finalizado"), detalleDeResultados(resultados_));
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
                                  const ArgumentosFiscalizacion &argumentos)
{
    const std::optional<QString> serie = verificaEquipo(impresora_, mensajes_, datos.serie);
    if (!serie)
        return false;
    return mensajes_.muestraConDetalle(
               QStringLiteral("Esta seguro que verifico los datos del cliente, estos datos no "
                              "podran ser cambiados"),
               vistaPrevia(argumentos, datos.modelo, *serie), confirmacion,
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

Fiscalizacion::Fin Fiscalizacion::programaProtegido(const DatosFiscalizacion &datos,
                                                    const QList<PasoFiscalizacion> &pasos)
{
    resultados_.clear();
    for (const PasoFiscalizacion &paso : pasos)
        resultados_.append({paso.nombre});
    try {
        return programa(datos, pasos);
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
                                           const QList<PasoFiscalizacion> &pasos)
{
    const QString fechaMostrada = fechaParaConfirmar(reloj_.ahora(), local_);
    if (!confirma(QStringLiteral("Es correcta la fecha que se grabara en el equipo ?  ") +
                  fechaMostrada))
        return Fin::Detenido;
    // The operator may have swapped printers while the boxes were open.
    if (!verificaEquipo(impresora_, mensajes_, datos.serie))
        return Fin::Detenido;
    return envia(pasos);
}

Fiscalizacion::Fin Fiscalizacion::envia(const QList<PasoFiscalizacion> &pasos)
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
        if (pasos[i].informe == Informe::InformadoDetiene && iRetorno != retornoCorrecto)
            return Fin::Interrumpido;
    }
    return Fin::Programado;
}
