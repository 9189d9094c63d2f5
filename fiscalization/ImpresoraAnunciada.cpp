#include "fiscalization/ImpresoraAnunciada.h"

namespace {

QString numero(int valor)
{
    return QString::number(valor);
}

} // namespace

void ImpresoraAnunciada::anota(LlamadaTrazada &llamada, const QElapsedTimer &cronometro)
{
    llamada.milisegundos = cronometro.elapsed();
    avance_.anota(llamada);
}

int ImpresoraAnunciada::Korvelan_FI_CGC_IE(BufferTexto &cgc, BufferTexto &ie)
{
    return llama({QStringLiteral("Korvelan_FI_CGC_IE")},
                 [&] { return impresora_.Korvelan_FI_CGC_IE(cgc, ie); }, {&cgc, &ie});
}

int ImpresoraAnunciada::Korvelan_FI_NumeroSerieMFD(BufferTexto &serie)
{
    return llama({QStringLiteral("Korvelan_FI_NumeroSerieMFD")},
                 [&] { return impresora_.Korvelan_FI_NumeroSerieMFD(serie); }, {&serie});
}

int ImpresoraAnunciada::Korvelan_FI_ClichePropietario(BufferTexto &cliche)
{
    return llama({QStringLiteral("Korvelan_FI_ClichePropietario")},
                 [&] { return impresora_.Korvelan_FI_ClichePropietario(cliche); }, {&cliche});
}

int ImpresoraAnunciada::Korvelan_FI_FechaHora(const QByteArray &fechaHora, int indicador)
{
    return llama(
        {QStringLiteral("Korvelan_FI_FechaHora"), {textoTrazado(fechaHora), numero(indicador)}},
        [&] { return impresora_.Korvelan_FI_FechaHora(fechaHora, indicador); });
}

// The key is sent and never told: not even its length.
int ImpresoraAnunciada::Korvelan_FI_RUCDV(const QByteArray &ruc, const QByteArray &dv,
                                          const QByteArray &clave)
{
    return llama(
        {QStringLiteral("Korvelan_FI_RUCDV"), {textoTrazado(ruc), textoTrazado(dv), claveOculta}},
        [&] { return impresora_.Korvelan_FI_RUCDV(ruc, dv, clave); });
}

int ImpresoraAnunciada::Korvelan_FI_ProgramaDescripcionCompNoFiscal(int numero,
                                                                    const QByteArray &descripcion)
{
    return llama({QStringLiteral("Korvelan_FI_ProgramaDescripcionCompNoFiscal"),
                  {::numero(numero), textoTrazado(descripcion)}},
                 [&] {
                     return impresora_.Korvelan_FI_ProgramaDescripcionCompNoFiscal(numero,
                                                                                   descripcion);
                 });
}

int ImpresoraAnunciada::Korvelan_FI_CambiaSimboloMoneda(const QByteArray &simbolo)
{
    return llama({QStringLiteral("Korvelan_FI_CambiaSimboloMoneda"), {textoTrazado(simbolo)}},
                 [&] { return impresora_.Korvelan_FI_CambiaSimboloMoneda(simbolo); });
}

int ImpresoraAnunciada::Korvelan_FI_ProgramaAlicuota(const QByteArray &alicuota, int indicador)
{
    return llama({QStringLiteral("Korvelan_FI_ProgramaAlicuota"),
                  {textoTrazado(alicuota), numero(indicador)}},
                 [&] { return impresora_.Korvelan_FI_ProgramaAlicuota(alicuota, indicador); });
}

int ImpresoraAnunciada::Korvelan_FI_ActivaDesactivaReporteZAutomatico(int indicador)
{
    return llama(
        {QStringLiteral("Korvelan_FI_ActivaDesactivaReporteZAutomatico"), {numero(indicador)}},
        [&] { return impresora_.Korvelan_FI_ActivaDesactivaReporteZAutomatico(indicador); });
}

int ImpresoraAnunciada::Korvelan_FI_HoraLimiteReporteZ(const QByteArray &hora)
{
    return llama({QStringLiteral("Korvelan_FI_HoraLimiteReporteZ"), {textoTrazado(hora)}},
                 [&] { return impresora_.Korvelan_FI_HoraLimiteReporteZ(hora); });
}

int ImpresoraAnunciada::Korvelan_FI_ProgramaClicheMFD(const QByteArray &cliche)
{
    return llama({QStringLiteral("Korvelan_FI_ProgramaClicheMFD"), {textoTrazado(cliche)}},
                 [&] { return impresora_.Korvelan_FI_ProgramaClicheMFD(cliche); });
}

int ImpresoraAnunciada::Korvelan_FI_LecturaX()
{
    return llama({QStringLiteral("Korvelan_FI_LecturaX")},
                 [&] { return impresora_.Korvelan_FI_LecturaX(); });
}

// Not one of the twelve and without a code of its own: only what it said is kept.
std::optional<QString> ImpresoraAnunciada::rutaConfiguracion()
{
    avance_.antesDeLlamar(tarea_);
    QElapsedTimer cronometro;
    cronometro.start();
    const std::optional<QString> ruta = impresora_.rutaConfiguracion();
    LlamadaTrazada llamada{QStringLiteral("korvfi32_ini_path")};
    llamada.leido << (ruta ? textoTrazado(*ruta)
                           : QStringLiteral("nada: la biblioteca no lo dice"));
    anota(llamada, cronometro);
    return ruta;
}
