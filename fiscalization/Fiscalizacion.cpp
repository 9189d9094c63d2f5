#include "fiscalization/Fiscalizacion.h"

#include "fiscalization/FormatoFecha.h"
#include "fiscalization/VistaPrevia.h"
#include "printer/Retorno.h"

#include <array>
#include <utility>

namespace {

const QString importante = QStringLiteral("Importante");
const QString confirmacion = QStringLiteral("Confirmación");
const QString informacion = QStringLiteral("Información");

constexpr int pausaTrasReporteZ = 60;

} // namespace

Fiscalizacion::Fiscalizacion(ImpresoraFiscal &impresora, Mensajes &mensajes, Reloj &reloj,
                             const QLocale &local)
    : impresora_(impresora), mensajes_(mensajes), reloj_(reloj), local_(local)
{
}

void Fiscalizacion::ejecuta(const DatosFiscalizacion &datos)
{
    if (faltaCampo(datos))
        return;
    const std::optional<ArgumentosFiscalizacion> argumentos = codifica(datos);
    if (!argumentos || !confirmaDatos(*argumentos))
        return;
    const Fin fin = programaProtegido(*argumentos);
    if (fin == Fin::FechaRechazada)
        return;
    // What was sent stays sent; the operator learns the sequence broke off.
    if (fin == Fin::Interrumpido)
        informa(QStringLiteral("Error al fiscalizar equipo"));
    informa(QStringLiteral("Proceso finalizado"));
}

bool Fiscalizacion::faltaCampo(const DatosFiscalizacion &datos)
{
    const std::array<std::pair<const QString *, const char *>, 6> requeridos = {{
        {&datos.ruc, "Debe colocar un RUC"},
        {&datos.dv, "Debe colocar un DV"},
        {&datos.clave, "Debe colocar una Clave"},
        {&datos.nombre, "Debe colocar un Razón social"},
        {&datos.direccion, "Debe colocar un Dirección"},
        {&datos.telefonos, "Debe colocar un teléfono"},
    }};
    for (const auto &[campo, aviso] : requeridos) {
        if (campo->isEmpty()) {
            mensajes_.muestra(QString::fromUtf8(aviso), importante, Mensajes::Botones::Aceptar,
                              Mensajes::Icono::Ninguno);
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
        mensajes_.muestra(error.aviso(), importante, Mensajes::Botones::Aceptar,
                          Mensajes::Icono::Ninguno);
        return std::nullopt;
    }
}

bool Fiscalizacion::confirmaDatos(const ArgumentosFiscalizacion &argumentos)
{
    return mensajes_.muestraConDetalle(
               QStringLiteral("Esta seguro que verifico los datos del cliente, estos datos no "
                              "podran ser cambiados"),
               vistaPrevia(argumentos), confirmacion, Mensajes::Botones::AceptarCancelar,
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

Fiscalizacion::Fin Fiscalizacion::programaProtegido(const ArgumentosFiscalizacion &argumentos)
{
    try {
        return programa(argumentos);
    } catch (...) {
        return Fin::Interrumpido;
    }
}

Fiscalizacion::Fin Fiscalizacion::programa(const ArgumentosFiscalizacion &argumentos)
{
    const QString fechaMostrada = fechaParaConfirmar(reloj_.ahora(), local_);
    if (!confirma(QStringLiteral("Es correcta la fecha que se grabara en el equipo ?  ") +
                  fechaMostrada))
        return Fin::FechaRechazada;

    // The instant sent is the one after the operator has confirmed.
    iRetorno = impresora_.Korvelan_FI_FechaHora(fechaParaImpresora(reloj_.ahora()), 0);
    Analisa_iRetorno(mensajes_);

    iRetorno = impresora_.Korvelan_FI_RUCDV(argumentos.ruc, argumentos.dv, argumentos.clave);
    Analisa_iRetorno(mensajes_);
    // Without its identity the printer is new, or another taxpayer's: program nothing more.
    if (mensajeDeRetorno(iRetorno))
        return Fin::Interrumpido;

    programaAjustesFijos(argumentos);
    impresora_.Korvelan_FI_ProgramaClicheMFD(argumentos.cliche());
    return Fin::Programado;
}

void Fiscalizacion::programaAjustesFijos(const ArgumentosFiscalizacion &argumentos)
{
    for (int comprobante = 1; comprobante <= 3; ++comprobante)
        impresora_.Korvelan_FI_ProgramaDescripcionCompNoFiscal(comprobante,
                                                               ajustesFijos::comprobante);
    impresora_.Korvelan_FI_CambiaSimboloMoneda(ajustesFijos::moneda);
    for (const char *alicuota : ajustesFijos::alicuotas)
        impresora_.Korvelan_FI_ProgramaAlicuota(alicuota, 0);
    impresora_.Korvelan_FI_ActivaDesactivaReporteZAutomatico(argumentos.reporteZAutomatico);
    reloj_.espera(pausaTrasReporteZ);
    impresora_.Korvelan_FI_HoraLimiteReporteZ(argumentos.horaLimite);
}
