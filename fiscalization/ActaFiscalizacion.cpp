#include "fiscalization/ActaFiscalizacion.h"

#include "printer/Cp1252.h"
#include "printer/Retorno.h"

#include <algorithm>

namespace {

// Before a cut, only the steps found done are left unsent.
bool respondido(const ResultadoPaso &resultado)
{
    return resultado.antesDelCorte ||
           (resultado.estado == ResultadoPaso::Estado::Respondido && respondio(resultado.codigo));
}

QStringList textos(const auto &valores)
{
    QStringList lista;
    for (const char *valor : valores)
        lista << QString::fromLatin1(valor);
    return lista;
}

} // namespace

std::optional<ActaFiscalizacion> actaDe(const ArgumentosFiscalizacion &argumentos,
                                        const QString &modelo, const QString &serie,
                                        const QByteArray &fechaHora,
                                        const QList<ResultadoPaso> &resultados)
{
    if (resultados.isEmpty() || !std::all_of(resultados.cbegin(), resultados.cend(), respondido))
        return std::nullopt;
    ActaFiscalizacion acta;
    acta.fechaHora = fechaHora;
    acta.modelo = modelo;
    acta.serie = serie;
    acta.ruc = Cp1252::decodifica(argumentos.ruc);
    acta.dv = Cp1252::decodifica(argumentos.dv);
    const std::array<QByteArray, 4> lineas = argumentos.lineasCliche();
    std::transform(lineas.cbegin(), lineas.cend(), acta.cliche.begin(), Cp1252::decodifica);
    acta.comprobantes = QStringList(3, QString::fromLatin1(ajustesFijos::comprobante));
    acta.moneda = QString::fromLatin1(ajustesFijos::moneda);
    acta.alicuotas = textos(ajustesFijos::alicuotas);
    acta.cierreZAutomatico = argumentos.reporteZ == ReporteZAutomatico::Activo;
    acta.horaLimite = Cp1252::decodifica(argumentos.horaLimite);
    for (const ResultadoPaso &resultado : resultados)
        acta.pasos.append({resultado.nombre, respuestaDe(resultado), resultado.antesDelCorte});
    return acta;
}

QString fechaHoraLegible(const QByteArray &fechaHora)
{
    if (fechaHora.size() != 12)
        return QString::fromLatin1(fechaHora);
    const QString cifras = QString::fromLatin1(fechaHora);
    return cifras.mid(0, 2) + u'/' + cifras.mid(2, 2) + u'/' + cifras.mid(4, 2) + u' ' +
           cifras.mid(6, 2) + u':' + cifras.mid(8, 2) + u':' + cifras.mid(10, 2);
}
