#include "fiscalization/VistaPrevia.h"

#include "fiscalization/ArgumentosFiscalizacion.h"
#include "fiscalization/DigitoVerificador.h"
#include "printer/Cp1252.h"
#include "printer/ImpresoraFiscal.h"

#include <QStringList>

namespace {

// The longest label, "Clave:", has six characters, so one space is left and the values line up.
constexpr int anchoEtiqueta = 7;
// A DV of one character is padded to two, so the text of the check starts in the same column.
constexpr int anchoDv = 2;

// The soft hyphen shows only where a line breaks, so on one line it prints as nothing.
constexpr QChar guionBlando(0x00AD);

// A byte that would print as nothing shows as a mark rather than as nothing.
QString legible(const QByteArray &bytes)
{
    QString texto = Cp1252::decodifica(bytes);
    for (QChar &caracter : texto) {
        if (!Cp1252::imprimible(caracter) || caracter == guionBlando)
            caracter = QChar::ReplacementCharacter;
    }
    return texto;
}

// Untrimmed spaces are written too, so they show.
QString espaciosVisibles(const QByteArray &bytes)
{
    return legible(bytes).replace(QLatin1Char(' '), QChar(u'·'));
}

QString etiquetado(const char *etiqueta, const QString &valor)
{
    return QString::fromUtf8(etiqueta).leftJustified(anchoEtiqueta) + valor;
}

// A digit every ten columns and a colon every five, so a line's place is plain to count.
QString regla()
{
    QString marcas;
    // Columns count from 1, and tens are tested first because they are multiples of five too: the
    // ruler begins +----:----1----:----2.
    for (int columna = 1; columna <= ImpresoraFiscal::anchoLinea; ++columna) {
        if (columna % 10 == 0)
            marcas += QString::number(columna / 10);
        else
            marcas += columna % 5 == 0 ? u':' : u'-';
    }
    return u'+' + marcas + u'+';
}

QString lineaDeCliche(const QByteArray &linea)
{
    // The bars stand under the ruler's plus signs. leftJustified pads but does not cut, so a line
    // longer than anchoLinea would push its closing bar out.
    return u'|' + legible(linea).leftJustified(ImpresoraFiscal::anchoLinea) + u'|';
}

QString ajustes(const ArgumentosFiscalizacion &argumentos)
{
    QStringList alicuotas;
    for (const char *alicuota : ajustesFijos::alicuotas)
        alicuotas << QString::fromLatin1(alicuota);
    // One arg call with all four texts, so a percent sign inside a value is not taken for a place
    // marker.
    return QStringLiteral("Moneda %1  Alícuotas %2  Z automático %3  Límite %4")
        .arg(QString::fromLatin1(ajustesFijos::moneda), alicuotas.join(u' '),
             argumentos.reporteZ == ReporteZAutomatico::Activo ? QStringLiteral("sí")
                                                               : QStringLiteral("no"),
             legible(argumentos.horaLimite));
}

void agregaCliche(QList<Mensajes::LineaDetalle> &lineas, const ArgumentosFiscalizacion &argumentos)
{
    lineas.append({regla()});
    for (const QByteArray &linea : argumentos.lineasCliche())
        lineas.append({lineaDeCliche(linea)});
    lineas.append({regla()});
}

void agregaAlerta(QList<Mensajes::LineaDetalle> &lineas, const QString &texto)
{
    lineas.append({texto, true});
    lineas.append(Mensajes::LineaDetalle());
}

} // namespace

QList<Mensajes::LineaDetalle> vistaPrevia(const ArgumentosFiscalizacion &argumentos,
                                          const QString &modelo, const QString &serie)
{
    const VerificacionDv verificacion =
        verificaDv(Cp1252::decodifica(argumentos.ruc), Cp1252::decodifica(argumentos.dv));
    QList<Mensajes::LineaDetalle> lineas = {
        {QStringLiteral("Impresora %1, serie %2").arg(modelo, serie)},
        {},
        {etiquetado("RUC:", espaciosVisibles(argumentos.ruc))},
        {etiquetado("DV:", espaciosVisibles(argumentos.dv).leftJustified(anchoDv)) + "   " +
             verificacion.texto,
         verificacion.estado == EstadoDv::NoCorresponde},
        {etiquetado("Clave:", espaciosVisibles(argumentos.clave))},
        {},
    };
    agregaCliche(lineas, argumentos);
    lineas.append(Mensajes::LineaDetalle());
    lineas.append({ajustes(argumentos)});
    return lineas;
}

QList<Mensajes::LineaDetalle> vistaPreviaDelResto(const ArgumentosFiscalizacion &argumentos,
                                                  const EnvioDelResto &envio)
{
    QList<Mensajes::LineaDetalle> lineas;
    if (envio.progresoDesconocido) {
        agregaAlerta(lineas, QStringLiteral("No se sabe hasta dónde llegó la programación "
                                            "cortada: se envían todos los pasos después del RUC."));
    }
    if (!envio.sinRespuesta.isEmpty()) {
        agregaAlerta(lineas, QStringLiteral("El paso «%1» se enviaba cuando se cortó la "
                                            "programación: puede que la impresora ya lo guarde. "
                                            "Se envía de nuevo.")
                                 .arg(envio.sinRespuesta));
    }
    for (const QString &paso : envio.pasos)
        lineas.append({paso});
    if (envio.conCliche) {
        lineas.append(Mensajes::LineaDetalle());
        agregaCliche(lineas, argumentos);
    }
    return lineas;
}
