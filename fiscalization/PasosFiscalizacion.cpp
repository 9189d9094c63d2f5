#include "fiscalization/PasosFiscalizacion.h"

#include "fiscalization/FormatoFecha.h"
#include "printer/Cp1252.h"
#include "printer/Retorno.h"

namespace {

constexpr int pausaTrasReporteZ = 60;
constexpr int separacionColumnas = 2;

using Informe = PasoFiscalizacion::Informe;

QString nombrado(const char *que, const QByteArray &valor)
{
    return QString::fromUtf8(que) + u' ' + Cp1252::decodifica(valor);
}

QString estadoDe(const ResultadoPaso &resultado)
{
    switch (resultado.estado) {
    case ResultadoPaso::Estado::NoEnviado:
        return QStringLiteral("no enviado");
    case ResultadoPaso::Estado::SinRespuesta:
        return QStringLiteral("sin respuesta");
    case ResultadoPaso::Estado::Respondido:
        break;
    }
    return codigoConMensaje(resultado.codigo);
}

bool aceptado(const ResultadoPaso &resultado)
{
    return resultado.estado == ResultadoPaso::Estado::Respondido && esHecho(resultado.codigo);
}

} // namespace

QList<PasoFiscalizacion> pasosFiscalizacion(const ArgumentosFiscalizacion &argumentos,
                                            ImpresoraFiscal &impresora, Reloj &reloj)
{
    QList<PasoFiscalizacion> pasos = {
        {QStringLiteral("Fecha y hora"),
         [&] { return impresora.Korvelan_FI_FechaHora(fechaParaImpresora(reloj.ahora()), 0); },
         Informe::Informado},
        {QStringLiteral("RUC, DV y clave"),
         [&] {
             return impresora.Korvelan_FI_RUCDV(argumentos.ruc, argumentos.dv, argumentos.clave);
         },
         Informe::Identidad},
    };
    pasos.append(pasosTrasIdentidad(argumentos, impresora, reloj));
    return pasos;
}

QList<PasoFiscalizacion> pasosTrasIdentidad(const ArgumentosFiscalizacion &argumentos,
                                            ImpresoraFiscal &impresora, Reloj &reloj)
{
    QList<PasoFiscalizacion> pasos;
    for (int comprobante = 1; comprobante <= 3; ++comprobante) {
        pasos.append({QStringLiteral("Comprobante no fiscal %1 \"%2\"")
                          .arg(comprobante)
                          .arg(QString::fromLatin1(ajustesFijos::comprobante)),
                      [&impresora, comprobante] {
                          return impresora.Korvelan_FI_ProgramaDescripcionCompNoFiscal(
                              comprobante, ajustesFijos::comprobante);
                      }});
    }
    pasos.append({nombrado("Símbolo de moneda", ajustesFijos::moneda),
                  [&] { return impresora.Korvelan_FI_CambiaSimboloMoneda(ajustesFijos::moneda); }});
    for (const char *alicuota : ajustesFijos::alicuotas) {
        pasos.append({nombrado("Alícuota", alicuota), [&impresora, alicuota] {
                          return impresora.Korvelan_FI_ProgramaAlicuota(alicuota, 0);
                      }});
    }
    const bool zActivo = argumentos.reporteZ == ReporteZAutomatico::Activo;
    pasos.append({QStringLiteral("Cierre Z automático %1").arg(zActivo ? u"sí" : u"no"), [&] {
                      const int codigo = impresora.Korvelan_FI_ActivaDesactivaReporteZAutomatico(
                          indicadorReporteZ(argumentos.reporteZ));
                      reloj.espera(pausaTrasReporteZ);
                      return codigo;
                  }});
    pasos.append({nombrado("Límite de horas", argumentos.horaLimite),
                  [&] { return impresora.Korvelan_FI_HoraLimiteReporteZ(argumentos.horaLimite); }});
    pasos.append({QStringLiteral("Encabezado"),
                  [&] { return impresora.Korvelan_FI_ProgramaClicheMFD(argumentos.cliche()); }});
    return pasos;
}

QString respuestaDe(const ResultadoPaso &resultado)
{
    QString texto = estadoDe(resultado);
    if (!resultado.causa.isEmpty())
        texto += QStringLiteral(": ") + resultado.causa;
    if (!resultado.nota.isEmpty())
        texto += QStringLiteral(", ") + resultado.nota;
    return texto;
}

QList<Mensajes::LineaDetalle> detalleDeResultados(const QList<ResultadoPaso> &resultados)
{
    QList<const ResultadoPaso *> fallidos;
    qsizetype ancho = 0;
    for (const ResultadoPaso &resultado : resultados) {
        if (aceptado(resultado))
            continue;
        fallidos.append(&resultado);
        ancho = qMax(ancho, resultado.nombre.size());
    }
    QList<Mensajes::LineaDetalle> lineas;
    for (const ResultadoPaso *resultado : fallidos) {
        lineas.append({resultado->nombre.leftJustified(ancho + separacionColumnas) +
                       respuestaDe(*resultado)});
    }
    return lineas;
}
