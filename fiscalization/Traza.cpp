#include "fiscalization/Traza.h"

#include "fiscalization/NombreArchivo.h"
#include "fiscalization/TextoRecortado.h"

namespace {

const QString funcionSerie = QStringLiteral("Korvelan_FI_NumeroSerieMFD");

// The serial as textoTrazado quoted it.
QString serieLeida(const QString &leido)
{
    return recortado(leido.mid(1, leido.size() - 2));
}

} // namespace

Traza::Traza(Reloj &reloj, Diario &diario, const QStringList &identificacion)
    : reloj_(reloj), diario_(diario), identificacion_(identificacion)
{
    const QDateTime hora = reloj_.ahora();
    guarda(hora, QStringLiteral("%1 Inicio: %2").arg(sello(hora), identificacion_.join(u"; ")));
}

void Traza::empieza()
{
    lineas_.clear();
}

void Traza::anota(const LlamadaTrazada &llamada)
{
    const QDateTime hora = reloj_.ahora().addMSecs(-llamada.milisegundos);
    const QString linea = lineaDe(hora, llamada);
    lineas_ << linea;
    if (llamada.funcion == funcionSerie && llamada.codigo && !llamada.leido.isEmpty())
        serie_ = serieLeida(llamada.leido.first());
    guarda(hora, linea);
}

QString Traza::texto() const
{
    return (identificacion_ + QStringList{QString()} + lineas_).join(u'\n');
}

Mensajes::Informe Traza::informe() const
{
    return {texto(), nombreDeInforme(serie_, reloj_.ahora())};
}

QString nombreDeInforme(const QString &serie, const QDateTime &hora)
{
    return nombreDeArchivo(QStringLiteral("informe"), serie, hora, QStringLiteral("txt"));
}

void Traza::guarda(const QDateTime &hora, const QString &linea)
{
    if (!diario_.anota(hora, linea))
        diarioPerdido_ = true;
}
