#include "fiscalization/PasosFiscalizacion.h"

#include "fiscalization/FormatoFecha.h"
#include "printer/Cp1252.h"
#include "printer/Retorno.h"

#include <algorithm>

namespace {

// Milliseconds, as Reloj::espera takes them.
constexpr int pausaTrasReporteZ = 60;
constexpr int separacionColumnas = 2;

using Informe = PasoFiscalizacion::Informe;

QString nombrado(const char *que, const QByteArray &valor)
{
    // The label is a UTF-8 literal of the source, the value holds the printer's own bytes, so each
    // needs its own decoding.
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
        // An answered call is described by its code below; with no default case, a compiler can
        // warn of a state added later.
        break;
    }
    return codigoConMensaje(resultado.codigo);
}

bool aceptado(const ResultadoPaso &resultado)
{
    return resultado.estado == ResultadoPaso::Estado::Respondido && esHecho(resultado.codigo);
}

// Stand for a printer and a clock where only the sequence's shape is asked: never called.
class SinImpresora : public ImpresoraFiscal
{
public:
    int Korvelan_FI_CGC_IE(BufferTexto &, BufferTexto &) override { return 0; }
    int Korvelan_FI_NumeroSerieMFD(BufferTexto &) override { return 0; }
    int Korvelan_FI_ClichePropietario(BufferTexto &) override { return 0; }
    int Korvelan_FI_FechaHora(const QByteArray &, int) override { return 0; }
    int Korvelan_FI_RUCDV(const QByteArray &, const QByteArray &, const QByteArray &) override
    {
        return 0;
    }
    int Korvelan_FI_ProgramaDescripcionCompNoFiscal(int, const QByteArray &) override { return 0; }
    int Korvelan_FI_CambiaSimboloMoneda(const QByteArray &) override { return 0; }
    int Korvelan_FI_ProgramaAlicuota(const QByteArray &, int) override { return 0; }
    int Korvelan_FI_ActivaDesactivaReporteZAutomatico(int) override { return 0; }
    int Korvelan_FI_HoraLimiteReporteZ(const QByteArray &) override { return 0; }
    int Korvelan_FI_ProgramaClicheMFD(const QByteArray &) override { return 0; }
    int Korvelan_FI_LecturaX() override { return 0; }
};

class SinReloj : public Reloj
{
public:
    QDateTime ahora() override { return {}; }
    void espera(int) override {}
};

} // namespace

QList<PasoFiscalizacion> pasosFiscalizacion(const ArgumentosFiscalizacion &argumentos,
                                            ImpresoraFiscal &impresora, Reloj &reloj,
                                            QByteArray &fechaEnviada)
{
    QList<PasoFiscalizacion> pasos = {
        {QStringLiteral("Fecha y hora"),
         [&] {
             fechaEnviada = fechaParaImpresora(reloj.ahora());
             return impresora.Korvelan_FI_FechaHora(fechaEnviada, 0);
         },
         Informe::Informado},
        {QStringLiteral("RUC, DV y clave"),
         [&] {
             return impresora.Korvelan_FI_RUCDV(argumentos.ruc, argumentos.dv, argumentos.clave);
         },
         Informe::Identidad},
    };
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
    if (resultado.antesDelCorte) {
        if (resultado.estado != ResultadoPaso::Estado::Respondido)
            return QStringLiteral("antes del corte") +
                   (resultado.nota.isEmpty() ? QString() : QStringLiteral(": ") + resultado.nota);
        QString texto = QStringLiteral("antes del corte, ") + estadoDe(resultado);
        if (!resultado.nota.isEmpty())
            texto += QStringLiteral(", ") + resultado.nota;
        return texto;
    }
    QString texto = estadoDe(resultado);
    if (!resultado.causa.isEmpty())
        texto += QStringLiteral(": ") + resultado.causa;
    if (!resultado.nota.isEmpty())
        texto += QStringLiteral(", ") + resultado.nota;
    return texto;
}

qsizetype pasosHastaIdentidad(const QList<PasoFiscalizacion> &pasos)
{
    const auto identidad =
        std::find_if(pasos.cbegin(), pasos.cend(), [](const PasoFiscalizacion &paso) {
            return paso.informe == Informe::Identidad;
        });
    return identidad - pasos.cbegin() + 1;
}

PasosTrasIdentidad pasosTrasIdentidad()
{
    SinImpresora impresora;
    SinReloj reloj;
    const ArgumentosFiscalizacion argumentos;
    QByteArray fecha;
    const QList<PasoFiscalizacion> pasos = pasosFiscalizacion(argumentos, impresora, reloj, fecha);
    return {pasosHastaIdentidad(pasos) + 1, pasos.size()};
}

QList<Mensajes::LineaDetalle> detalleDeResultados(const QList<ResultadoPaso> &resultados,
                                                  DetalleDeResultados cuales)
{
    QList<const ResultadoPaso *> mostrados;
    qsizetype ancho = 0;
    for (const ResultadoPaso &resultado : resultados) {
        if (cuales == DetalleDeResultados::Fallidos && aceptado(resultado))
            continue;
        mostrados.append(&resultado);
        ancho = qMax(ancho, resultado.nombre.size());
    }
    QList<Mensajes::LineaDetalle> lineas;
    for (const ResultadoPaso *resultado : mostrados) {
        lineas.append({resultado->nombre.leftJustified(ancho + separacionColumnas) +
                       respuestaDe(*resultado)});
    }
    return lineas;
}
