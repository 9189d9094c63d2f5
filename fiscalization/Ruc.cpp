#include "fiscalization/Ruc.h"

#include "fiscalization/TextoRecortado.h"
#include "printer/ImpresoraFiscal.h"

namespace {

QString guardado(const QString &ruc)
{
    return recortado(ruc.left(ImpresoraFiscal::capacidadCgc));
}

} // namespace

bool mismoRuc(const QString &uno, const QString &otro)
{
    const QString guardadoUno = guardado(uno);
    return !guardadoUno.isEmpty() && guardadoUno == guardado(otro);
}
