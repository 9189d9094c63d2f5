#include "fiscalization/Fiscalizacion.h"

#include "fiscalization/FormatoFecha.h"
#include "printer/Cp1252.h"
#include "printer/Retorno.h"

#include <array>
#include <utility>

namespace {

const QString importante = QStringLiteral("Importante");
const QString confirmacion = QStringLiteral("Confirmación");
const QString informacion = QStringLiteral("Información");

constexpr int pausaTrasReporteZ = 60;
constexpr std::array alicuotas = {"0700", "1000", "1500"};

QByteArray cliche(const DatosFiscalizacion &datos)
{
    QByteArray texto;
    for (const QString *linea :
         {&datos.nombre, &datos.direccion, &datos.telefonos, &datos.opcional})
        texto += Cp1252::codifica(*linea) + '\n';
    return texto;
}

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
    if (!confirma(QStringLiteral("Esta seguro que verifico los datos del cliente, estos datos no "
                                 "podran ser cambiados")))
        return;
    try {
        if (!programa(datos))
            return;
    } catch (...) {
        // What was sent stays sent; the operator learns the sequence broke off.
        informa(QStringLiteral("Error al fiscalizar equipo"));
    }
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

bool Fiscalizacion::confirma(const QString &texto)
{
    return mensajes_.muestra(texto, confirmacion, Mensajes::Botones::AceptarCancelar,
                             Mensajes::Icono::Ninguno) == Mensajes::Respuesta::Aceptar;
}

void Fiscalizacion::informa(const QString &texto)
{
    mensajes_.muestra(texto, informacion, Mensajes::Botones::Aceptar, Mensajes::Icono::Ninguno);
}

bool Fiscalizacion::programa(const DatosFiscalizacion &datos)
{
    const QString fechaMostrada = fechaParaConfirmar(reloj_.ahora(), local_);
    if (!confirma(QStringLiteral("Es correcta la fecha que se grabara en el equipo ?  ") +
                  fechaMostrada))
        return false;

    // The instant sent is the one after the operator has confirmed.
    iRetorno = impresora_.Korvelan_FI_FechaHora(fechaParaImpresora(reloj_.ahora()), 0);
    Analisa_iRetorno(mensajes_);

    iRetorno = impresora_.Korvelan_FI_RUCDV(Cp1252::codifica(datos.ruc), Cp1252::codifica(datos.dv),
                                            Cp1252::codifica(datos.clave));
    Analisa_iRetorno(mensajes_);

    programaAjustesFijos(datos);
    impresora_.Korvelan_FI_ProgramaClicheMFD(cliche(datos));
    return true;
}

void Fiscalizacion::programaAjustesFijos(const DatosFiscalizacion &datos)
{
    for (int comprobante = 1; comprobante <= 3; ++comprobante)
        impresora_.Korvelan_FI_ProgramaDescripcionCompNoFiscal(comprobante, "no importa");
    impresora_.Korvelan_FI_CambiaSimboloMoneda("B/");
    for (const char *alicuota : alicuotas)
        impresora_.Korvelan_FI_ProgramaAlicuota(alicuota, 0);
    impresora_.Korvelan_FI_ActivaDesactivaReporteZAutomatico(datos.cierreZAutomatico ? 0 : 1);
    reloj_.espera(pausaTrasReporteZ);
    impresora_.Korvelan_FI_HoraLimiteReporteZ(Cp1252::codifica(datos.limiteHoras));
}
