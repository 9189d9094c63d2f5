#include "app/ActaPdf.h"

#include "printer/ImpresoraFiscal.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

constexpr qreal margenMilimetros = 20;
constexpr int resolucion = 300;

const QString titulo = QStringLiteral("Acta de fiscalización");

// The program's own copies, so that neither the system's fonts nor their absence change the page.
void cargaLetras()
{
    static const bool cargadas = [] {
        for (const char *archivo : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"})
            QFontDatabase::addApplicationFont(QStringLiteral(":/letras/") + QLatin1String(archivo));
        return true;
    }();
    Q_UNUSED(cargadas);
}

// Between two columns of a table, whose cells' padding the document does not apply.
const QString separacion = QStringLiteral("<td width=\"12\"></td>");

QString html(const QString &texto)
{
    return texto.toHtmlEscaped();
}

QString fila(const QString &etiqueta, const QString &valor)
{
    return QStringLiteral("<tr><td style=\"color:#404040\">%1</td>%3<td>%2</td></tr>")
        .arg(html(etiqueta), html(valor), separacion);
}

QString seccion(const QString &nombre)
{
    return QStringLiteral("<p style=\"font-size:11pt; font-weight:bold; margin-top:10pt; "
                          "margin-bottom:3pt\">%1</p>")
        .arg(html(nombre));
}

const QString tabla = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");

QString siNo(bool valor)
{
    return valor ? QStringLiteral("sí") : QStringLiteral("no");
}

QString contribuyente(const ActaFiscalizacion &acta)
{
    return seccion(QStringLiteral("Contribuyente")) + tabla +
           fila(QStringLiteral("RUC"), acta.ruc) + fila(QStringLiteral("DV"), acta.dv) +
           fila(QStringLiteral("Razón social"), acta.cliche[0].trimmed()) +
           fila(QStringLiteral("Dirección fiscal"), acta.cliche[1].trimmed()) +
           fila(QStringLiteral("Teléfonos"), acta.cliche[2].trimmed()) +
           fila(QStringLiteral("Información opcional"), acta.cliche[3].trimmed()) +
           QStringLiteral("</table>");
}

// Each line as the printer got it, spaces included, in a frame as wide as a printed line.
QString cliche(const ActaFiscalizacion &acta)
{
    const QString borde = u'+' + QString(ImpresoraFiscal::anchoLinea, u'-') + u'+';
    QStringList lineas = {borde};
    for (const QString &linea : acta.cliche)
        lineas << u'|' + linea.leftJustified(ImpresoraFiscal::anchoLinea) + u'|';
    lineas << borde;
    return seccion(QStringLiteral("Encabezado, como se envió (%1 columnas)")
                       .arg(ImpresoraFiscal::anchoLinea)) +
           QStringLiteral("<pre>%1</pre>").arg(html(lineas.join(u'\n')));
}

QString porcentaje(const QString &alicuota)
{
    return QStringLiteral("%1,%2 %").arg(alicuota.left(2).toInt()).arg(alicuota.mid(2));
}

QString programacion(const ActaFiscalizacion &acta)
{
    QStringList alicuotas;
    for (const QString &alicuota : acta.alicuotas)
        alicuotas << QStringLiteral("%1 (%2)").arg(alicuota, porcentaje(alicuota));
    return seccion(QStringLiteral("Programación")) + tabla +
           fila(QStringLiteral("Comprobantes no fiscales"),
                QStringLiteral("\"%1\"").arg(acta.comprobantes.join(QStringLiteral("\", \"")))) +
           fila(QStringLiteral("Símbolo de moneda"), acta.moneda) +
           fila(QStringLiteral("Alícuotas"), alicuotas.join(QStringLiteral(", "))) +
           fila(QStringLiteral("Cierre Z automático"), siNo(acta.cierreZAutomatico)) +
           fila(QStringLiteral("Límite de horas del cierre Z"), acta.horaLimite) +
           QStringLiteral("</table>");
}

const QString marcaDelCorte = QStringLiteral("*");

bool huboCorte(const ActaFiscalizacion &acta)
{
    return std::any_of(acta.pasos.cbegin(), acta.pasos.cend(),
                       [](const ActaFiscalizacion::Paso &paso) { return paso.antesDelCorte; });
}

QString pasos(const ActaFiscalizacion &acta)
{
    QString filas;
    for (qsizetype i = 0; i < acta.pasos.size(); ++i) {
        const ActaFiscalizacion::Paso &paso = acta.pasos[i];
        filas += QStringLiteral("<tr><td><b>%1</b></td><td align=\"right\">%2.</td><td>%3</td>%5"
                                "<td>%4</td></tr>")
                     .arg(paso.antesDelCorte ? marcaDelCorte : QString())
                     .arg(i + 1)
                     .arg(html(paso.nombre), html(paso.respuesta), separacion);
    }
    QString texto = seccion(QStringLiteral("Pasos y respuestas de la impresora")) + tabla + filas +
                    QStringLiteral("</table>");
    if (huboCorte(acta)) {
        texto += QStringLiteral("<p><b>%1</b> Respondido antes del corte: esta programación se "
                                "cortó y se completó después; los demás pasos se enviaron al "
                                "completarla.</p>")
                     .arg(marcaDelCorte);
    }
    return texto;
}

QString origen(const QStringList &lineas)
{
    QString texto = seccion(QStringLiteral("Programa y biblioteca"));
    for (const QString &linea : lineas)
        texto += QStringLiteral("<p style=\"font-size:8pt; margin:0\">%1</p>").arg(html(linea));
    return texto;
}

// Lines to fill in by hand, with room to write above them.
QString firmas()
{
    const QString raya(30, u'_');
    QString texto;
    for (const auto &[izquierda, derecha] :
         {std::pair{"Técnico", "Cédula"}, std::pair{"Firma", "Sello"}}) {
        texto +=
            QStringLiteral("<p style=\"margin-top:18pt\">%1 %2&nbsp;&nbsp;&nbsp;&nbsp;%3 %2</p>")
                .arg(QString::fromUtf8(izquierda), raya, QString::fromUtf8(derecha));
    }
    return texto;
}

QString estilo()
{
    return QStringLiteral("pre { font-family: 'DejaVu Sans Mono'; font-size: 10pt; margin: 0; }");
}

// A completion whose record did not keep the clock's argument can only say where it went.
QString fechaHora(const ActaFiscalizacion &acta)
{
    if (acta.fechaHora.isEmpty())
        return QStringLiteral("<p>Fecha y hora grabadas en la impresora: antes del corte, sin "
                              "constancia en el registro de la programación</p>");
    return QStringLiteral("<p>Fecha y hora grabadas en la impresora: <b>%1</b> (enviadas como "
                          "%2)</p>")
        .arg(html(fechaHoraLegible(acta.fechaHora)), html(QString::fromLatin1(acta.fechaHora)));
}

QString cuerpo(const ActaFiscalizacion &acta, const QStringList &lineasOrigen)
{
    return QStringLiteral("<html><body><p style=\"font-size:18pt; font-weight:bold; "
                          "margin-bottom:6pt\">%1</p>")
               .arg(html(titulo)) +
           QStringLiteral("<p>Impresora fiscal %1, serie %2</p>")
               .arg(html(acta.modelo), html(acta.serie)) +
           fechaHora(acta) + contribuyente(acta) + cliche(acta) + programacion(acta) + pasos(acta) +
           origen(lineasOrigen) + seccion(QStringLiteral("Responsable")) + firmas() +
           QStringLiteral("</body></html>");
}

// One page always: what would not fit is drawn smaller rather than cut.
void dibuja(QTextDocument &documento, QPainter &pintor, const QSizeF &pagina)
{
    documento.setTextWidth(pagina.width());
    const qreal alto = documento.size().height();
    if (alto > pagina.height()) {
        const qreal escala = pagina.height() / alto;
        documento.setTextWidth(pagina.width() / escala);
        pintor.scale(escala, escala);
    }
    documento.drawContents(&pintor);
}

} // namespace

QByteArray actaEnPdf(const ActaFiscalizacion &acta, const QStringList &origen)
{
    cargaLetras();
    QByteArray pdf;
    QBuffer destino(&pdf);
    destino.open(QIODevice::WriteOnly);
    QPdfWriter escritor(&destino);
    escritor.setResolution(resolucion);
    escritor.setPageLayout(QPageLayout(
        QPageSize(QPageSize::Letter), QPageLayout::Portrait,
        QMarginsF(margenMilimetros, margenMilimetros, margenMilimetros, margenMilimetros),
        QPageLayout::Millimeter));
    escritor.setTitle(QStringLiteral("%1, serie %2").arg(titulo, acta.serie));
    escritor.setCreator(QStringLiteral("Fiscalizador de impresoras Korvelan"));

    QTextDocument documento;
    documento.documentLayout()->setPaintDevice(&escritor);
    documento.setDocumentMargin(0);
    QFont letra(QStringLiteral("DejaVu Sans"), 10);
    // Without ligatures: "fi" drawn as one glyph would be read back as one character, and a
    // search for "fiscalización" would not find it.
    letra.setStyleStrategy(QFont::PreferNoShaping);
    documento.setDefaultFont(letra);
    documento.setDefaultStyleSheet(estilo());
    documento.setHtml(cuerpo(acta, origen));
    QPainter pintor(&escritor);
    dibuja(documento, pintor,
           escritor.pageLayout().paintRectPixels(escritor.resolution()).size().toSizeF());
    pintor.end();
    return pdf;
}
