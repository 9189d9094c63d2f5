#include "fiscalization/Identidad.h"

#include "fiscalization/TextoRecortado.h"
#include "printer/Cp1252.h"
#include "printer/Retorno.h"

namespace {

QString textoDe(const BufferTexto &buffer)
{
    return Cp1252::decodifica(buffer.respuesta());
}

// A failure leaves the blank buffer, which holds no number: not fiscalized.
QString leeRuc(ImpresoraFiscal &impresora)
{
    BufferTexto cgc(ImpresoraFiscal::capacidadCgc);
    BufferTexto ie(ImpresoraFiscal::capacidadIe);
    impresora.Korvelan_FI_CGC_IE(cgc, ie);
    return textoDe(cgc);
}

// The trimmed serial; its return code is kept in iRetorno and reported.
QString leeSerie(ImpresoraFiscal &impresora, Mensajes &mensajes)
{
    BufferTexto serie(ImpresoraFiscal::capacidadSerie);
    iRetorno = impresora.Korvelan_FI_NumeroSerieMFD(serie);
    Analisa_iRetorno(mensajes);
    return recortado(textoDe(serie));
}

IdentidadImpresora::Estado estadoDe(const IdentidadImpresora &identidad)
{
    if (identidad.serie.isEmpty())
        return IdentidadImpresora::Estado::SinSerie;
    // A blank answer has already been emptied.
    return identidad.ruc.isEmpty() ? IdentidadImpresora::Estado::PorFiscalizar
                                   : IdentidadImpresora::Estado::Fiscalizada;
}

QString serieNombrada(const QString &serie)
{
    return serie.isEmpty() ? QStringLiteral("ninguna") : serie;
}

void avisa(Mensajes &mensajes, const QString &texto)
{
    mensajes.muestra(texto, QStringLiteral("Importante"), Mensajes::Botones::Aceptar,
                     Mensajes::Icono::Ninguno);
}

} // namespace

IdentidadImpresora leeIdentidad(ImpresoraFiscal &impresora, Mensajes &mensajes)
{
    IdentidadImpresora identidad;

    identidad.ruc = leeRuc(impresora);
    // A blank answer holds no number. Shown as it came, its 18 spaces would take 18 of the
    // field's 25 places, and the RUC typed beside them would be cut and sent with them.
    if (recortado(identidad.ruc).isEmpty())
        identidad.ruc.clear();

    identidad.serie = leeSerie(impresora, mensajes);

    BufferTexto cliche(ImpresoraFiscal::capacidadCliche);
    iRetorno = impresora.Korvelan_FI_ClichePropietario(cliche);
    Analisa_iRetorno(mensajes);
    const QString encabezado = textoDe(cliche);
    if (!recortado(encabezado).isEmpty())
        identidad.nombre = encabezado.left(ImpresoraFiscal::anchoLinea);

    identidad.estado = estadoDe(identidad);
    if (identidad.estado == IdentidadImpresora::Estado::PorFiscalizar)
        identidad.nombre.clear(); // the operator types the new owner's name
    return identidad;
}

std::optional<QString> verificaEquipo(ImpresoraFiscal &impresora, Mensajes &mensajes,
                                      const QString &serieMostrada)
{
    const QString ruc = recortado(leeRuc(impresora));
    const QString serie = leeSerie(impresora, mensajes);
    if (mensajeDeRetorno(iRetorno))
        return std::nullopt;
    // Without its serial a printer cannot be told from the next one.
    if (serie.isEmpty()) {
        avisa(mensajes, QStringLiteral("La impresora conectada no informa su número de serie. "
                                       "Presione \"Actualizar\" y revise la conexión; no se envió "
                                       "nada a la impresora."));
        return std::nullopt;
    }
    if (serie != serieMostrada) {
        avisa(mensajes, QStringLiteral("La impresora conectada tiene la serie %1, no la %2 que "
                                       "muestra la ventana. Presione \"Actualizar\" y revise los "
                                       "datos; no se envió nada a la impresora.")
                            .arg(serie, serieNombrada(serieMostrada)));
        return std::nullopt;
    }
    if (!ruc.isEmpty()) {
        avisa(mensajes, QStringLiteral("Esta impresora ya tiene grabado el RUC %1: no se puede "
                                       "fiscalizar de nuevo. No se envió nada a la impresora.")
                            .arg(ruc));
        return std::nullopt;
    }
    return serie;
}
