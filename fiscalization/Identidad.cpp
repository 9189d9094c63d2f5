#include "fiscalization/Identidad.h"

#include "fiscalization/TextoRecortado.h"
#include "printer/Cp1252.h"
#include "printer/Retorno.h"

namespace {

QString textoDe(const BufferTexto &buffer)
{
    return Cp1252::decodifica(buffer.respuesta());
}

IdentidadImpresora::Estado estadoDe(const IdentidadImpresora &identidad)
{
    if (identidad.serie.isEmpty())
        return IdentidadImpresora::Estado::SinSerie;
    // A blank answer has already been emptied.
    return identidad.ruc.isEmpty() ? IdentidadImpresora::Estado::PorFiscalizar
                                   : IdentidadImpresora::Estado::Fiscalizada;
}

} // namespace

IdentidadImpresora leeIdentidad(ImpresoraFiscal &impresora, Mensajes &mensajes)
{
    IdentidadImpresora identidad;

    BufferTexto cgc(ImpresoraFiscal::capacidadCgc);
    BufferTexto ie(ImpresoraFiscal::capacidadIe);
    impresora.Korvelan_FI_CGC_IE(cgc, ie); // a failure leaves the blank buffer: not fiscalized
    identidad.ruc = textoDe(cgc);
    // A blank answer holds no number. Shown as it came, its 18 spaces would take 18 of the
    // field's 25 places, and the RUC typed beside them would be cut and sent with them.
    if (recortado(identidad.ruc).isEmpty())
        identidad.ruc.clear();

    BufferTexto serie(ImpresoraFiscal::capacidadSerie);
    iRetorno = impresora.Korvelan_FI_NumeroSerieMFD(serie);
    Analisa_iRetorno(mensajes);
    identidad.serie = recortado(textoDe(serie));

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
