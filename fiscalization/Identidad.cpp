#include "fiscalization/Identidad.h"

#include "fiscalization/TextoRecortado.h"
#include "printer/Cp1252.h"
#include "printer/Retorno.h"

namespace {

QString textoDe(const BufferTexto &buffer)
{
    return Cp1252::decodifica(buffer.respuesta());
}

// The serial trimmed.
LecturaImpresora leeSerie(ImpresoraFiscal &impresora)
{
    BufferTexto serie(ImpresoraFiscal::capacidadSerie);
    const int codigo = impresora.Korvelan_FI_NumeroSerieMFD(serie);
    return {recortado(textoDe(serie)), codigo};
}

IdentidadImpresora::Estado estadoDe(const IdentidadImpresora &identidad)
{
    if (identidad.serie.isEmpty())
        return IdentidadImpresora::Estado::SinSerie;
    // A blank answer has already been emptied.
    return identidad.ruc.isEmpty() ? IdentidadImpresora::Estado::PorFiscalizar
                                   : IdentidadImpresora::Estado::Fiscalizada;
}

// "no la X que muestra la ventana", or "y la ventana no muestra ninguna" before any refresh.
QString serieMostradaNombrada(const QString &serieMostrada)
{
    if (serieMostrada.isEmpty())
        return QStringLiteral("y la ventana no muestra ninguna");
    return QStringLiteral("no la %1 que muestra la ventana").arg(serieMostrada);
}

// Before writing, a read that failed may hide a fiscalized printer or another one. One that
// answered the status warning filled its buffer all the same.
bool lecturaFallida(Mensajes &mensajes, int codigo, const char *que)
{
    if (respondio(codigo))
        return false;
    mensajes.avisa(QStringLiteral("No se pudo leer %1 (%2). No se envió nada a la impresora.")
                       .arg(QString::fromUtf8(que), codigoConMensaje(codigo)));
    return true;
}

struct RucYDv
{
    LecturaImpresora ruc;
    QString dv;
};

// One call gives both.
RucYDv leeRucYDv(ImpresoraFiscal &impresora)
{
    BufferTexto cgc(ImpresoraFiscal::capacidadCgc);
    BufferTexto ie(ImpresoraFiscal::capacidadIe);
    const int codigo = impresora.Korvelan_FI_CGC_IE(cgc, ie);
    return {{textoDe(cgc), codigo}, recortado(textoDe(ie))};
}

} // namespace

// The refresh ignores its code: a failure leaves the blank buffer, which holds no number, so the
// printer reads as not fiscalized. Before writing, that code stops everything.
LecturaImpresora leeRuc(ImpresoraFiscal &impresora)
{
    return leeRucYDv(impresora).ruc;
}

IdentidadImpresora leeIdentidad(ImpresoraFiscal &impresora, Mensajes &mensajes)
{
    IdentidadImpresora identidad;

    identidad.ruc = leeRuc(impresora).texto;
    // A blank answer holds no number. Shown as it came, its 18 spaces would take 18 of the
    // field's 25 places, and the RUC typed beside them would be cut and sent with them.
    if (recortado(identidad.ruc).isEmpty())
        identidad.ruc.clear();

    const LecturaImpresora serie = leeSerie(impresora);
    iRetorno = serie.codigo;
    Analisa_iRetorno(mensajes);
    identidad.serie = serie.texto;

    BufferTexto cliche(ImpresoraFiscal::capacidadCliche);
    iRetorno = impresora.Korvelan_FI_ClichePropietario(cliche);
    Analisa_iRetorno(mensajes);
    identidad.cliche = cliche.respuesta();
    const QString encabezado = textoDe(cliche);
    if (!recortado(encabezado).isEmpty())
        identidad.nombre = encabezado.left(ImpresoraFiscal::anchoLinea);

    identidad.estado = estadoDe(identidad);
    if (identidad.estado == IdentidadImpresora::Estado::PorFiscalizar)
        identidad.nombre.clear(); // the operator types the new owner's name
    return identidad;
}

std::optional<EquipoLeido> leeEquipo(ImpresoraFiscal &impresora, Mensajes &mensajes,
                                     const QString &serieMostrada)
{
    const RucYDv identidad = leeRucYDv(impresora);
    const LecturaImpresora &lecturaRuc = identidad.ruc;
    if (lecturaFallida(mensajes, lecturaRuc.codigo, "el RUC grabado en la impresora"))
        return std::nullopt;
    const LecturaImpresora lecturaSerie = leeSerie(impresora);
    if (lecturaFallida(mensajes, lecturaSerie.codigo, "el número de serie de la impresora"))
        return std::nullopt;
    const QString &serie = lecturaSerie.texto;
    // Without its serial a printer cannot be told from the next one.
    if (serie.isEmpty()) {
        mensajes.avisa(QStringLiteral("La impresora conectada no informa su número de serie. "
                                      "Presione \"Actualizar\" y revise la conexión; no se envió "
                                      "nada a la impresora."));
        return std::nullopt;
    }
    if (serie != serieMostrada) {
        mensajes.avisa(QStringLiteral("La impresora conectada tiene la serie %1, %2. Presione "
                                      "\"Actualizar\" y revise los datos; no se envió nada a la "
                                      "impresora.")
                           .arg(serie, serieMostradaNombrada(serieMostrada)));
        return std::nullopt;
    }
    return EquipoLeido{serie, recortado(lecturaRuc.texto), identidad.dv,
                       esAviso(lecturaRuc.codigo) || esAviso(lecturaSerie.codigo)};
}
