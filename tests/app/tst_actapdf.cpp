#include "LectorPdf.h"
#include "app/ActaPdf.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

// The act's page as a PDF reader finds it: one US Letter page, its text searchable in fonts of
// its own, inside margins of 2 cm.
class PruebaActaPdf : public QObject
{
    Q_OBJECT

private slots:
    void unaPaginaCarta_data();
    void unaPaginaCarta();
    void textoBuscable_data();
    void textoBuscable();
    void pasosAntesDelCorteMarcados();

private:
    void filasDeActas();
};

namespace {

// One dot of a point, which the readers round to.
constexpr qreal holgura = 0.5;
constexpr qreal margen = 20 / 25.4 * 72;

ActaFiscalizacion actaDePrueba()
{
    ActaFiscalizacion acta;
    acta.fechaHora = "221226091602";
    acta.modelo = QStringLiteral("KV-6100 RSTG");
    acta.serie = QStringLiteral("KV61000000001");
    acta.ruc = QStringLiteral("155625946-2-2016");
    acta.dv = QStringLiteral("00");
    acta.cliche = {QStringLiteral("             Panadería Ñandú, S.A.              "),
                   QStringLiteral("           Calle 50, Ciudad de Panamá           "),
                   QStringLiteral("                  507-123-4567                  "),
                   QStringLiteral("Sucursal 2")};
    acta.comprobantes = QStringList(3, QStringLiteral("no importa"));
    acta.moneda = QStringLiteral("B/");
    acta.alicuotas = {"0700", "1000", "1500"};
    acta.horaLimite = QStringLiteral("05");
    const QStringList nombres = {"Fecha y hora",
                                 "RUC, DV y clave",
                                 "Comprobante no fiscal 1",
                                 "Comprobante no fiscal 2",
                                 "Comprobante no fiscal 3",
                                 "Símbolo de moneda B/",
                                 "Alícuota 0700",
                                 "Alícuota 1000",
                                 "Alícuota 1500",
                                 "Cierre Z automático no",
                                 "Límite de horas 05",
                                 "Encabezado"};
    for (const QString &nombre : nombres)
        acta.pasos.append({nombre, QStringLiteral("código 1")});
    acta.pasos[7].respuesta = QStringLiteral("código -27: aviso de estado");
    return acta;
}

const QStringList origenDePrueba = {
    QStringLiteral("Fiscalizador de impresoras Korvelan 1.0"),
    QStringLiteral("Biblioteca /opt/korvelan/libkorvfi32.so, 81234 bytes"),
    QStringLiteral("SHA-256 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08")};

// Overlong lines everywhere a value can be long: still one page, inside its margins.
ActaFiscalizacion actaLarga()
{
    ActaFiscalizacion acta = actaDePrueba();
    for (ActaFiscalizacion::Paso &paso : acta.pasos)
        paso.respuesta = QStringList(20, QStringLiteral("código -27")).join(QString(6, u' '));
    return acta;
}

PdfLeido leido(const ActaFiscalizacion &acta, const QStringList &origen)
{
    PdfLeido pdf;
    if (!pdf.lee(actaEnPdf(acta, origen)))
        qWarning("The act could not be read");
    return pdf;
}

} // namespace

Q_DECLARE_METATYPE(ActaFiscalizacion)

void PruebaActaPdf::filasDeActas()
{
    QTest::addColumn<ActaFiscalizacion>("acta");
    QTest::addColumn<QStringList>("origen");
    QTest::newRow("de una fiscalización") << actaDePrueba() << origenDePrueba;
    QTest::newRow("con líneas demasiado largas")
        << actaLarga()
        << QStringList{QStringLiteral("Biblioteca C:\\") +
                       QStringList(40, QStringLiteral("carpeta")).join(u'\\')};
}

void PruebaActaPdf::unaPaginaCarta_data()
{
    filasDeActas();
}

void PruebaActaPdf::unaPaginaCarta()
{
    QFETCH(ActaFiscalizacion, acta);
    QFETCH(QStringList, origen);

    const PdfLeido pdf = leido(acta, origen);

    QCOMPARE(pdf.paginas, 1);
    QCOMPARE(pdf.tamano, QSizeF(612, 792));
    QVERIFY(pdf.palabras.size() > 100);
    const QRectF cuerpo =
        QRectF(QPointF(0, 0), pdf.tamano)
            .adjusted(margen - holgura, margen - holgura, holgura - margen, holgura - margen);
    for (const QRectF &palabra : pdf.palabras)
        QVERIFY2(cuerpo.contains(palabra), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(palabra.x())
                                                          .arg(palabra.y())
                                                          .arg(palabra.width())
                                                          .arg(palabra.height())));
    QVERIFY(!pdf.letras.isEmpty());
    QCOMPARE(pdf.sinIncrustar, QStringList());
    // The program's own, whatever the system has: the header in the fixed-pitch one.
    for (const char *letra : {"DejaVuSans", "DejaVuSansMono"}) {
        QVERIFY2(pdf.letras.contains(QLatin1String(letra)) ||
                     !pdf.letras
                          .filter(QRegularExpression(
                              QStringLiteral("^[A-Z]{6}\\+%1$").arg(QLatin1String(letra))))
                          .isEmpty(),
                 qPrintable(pdf.letras.join(u' ')));
    }
}

void PruebaActaPdf::textoBuscable_data()
{
    QTest::addColumn<QString>("buscado");
    QTest::newRow("título") << "Acta de fiscalización";
    QTest::newRow("impresora") << "Impresora fiscal KV-6100 RSTG, serie KV61000000001";
    QTest::newRow("fecha y hora enviadas") << "221226091602";
    QTest::newRow("fecha y hora legibles") << "22/12/26 09:16:02";
    QTest::newRow("RUC") << "155625946-2-2016";
    QTest::newRow("razón social") << "Panadería Ñandú, S.A.";
    QTest::newRow("información opcional") << "Sucursal 2";
    const ActaFiscalizacion acta = actaDePrueba();
    for (int i = 0; i < 4; ++i) {
        QTest::addRow("encabezado, línea %d", i + 1)
            << u'|' + acta.cliche[i].leftJustified(48) + u'|';
    }
    QTest::newRow("alícuotas") << "0700 (7,00 %), 1000 (10,00 %), 1500 (15,00 %)";
    QTest::newRow("moneda") << "B/";
    QTest::newRow("comprobantes") << "\"no importa\", \"no importa\", \"no importa\"";
    QTest::newRow("límite del cierre Z") << "05";
    QTest::newRow("un paso y su respuesta") << "Alícuota 1000";
    QTest::newRow("un aviso de estado") << "código -27: aviso de estado";
    for (const QString &linea : origenDePrueba)
        QTest::newRow(qPrintable(linea.left(20))) << linea;
    for (const char *firma : {"Técnico", "Cédula", "Firma", "Sello"})
        QTest::newRow(firma) << QString::fromUtf8(firma);
}

void PruebaActaPdf::textoBuscable()
{
    QFETCH(QString, buscado);

    const PdfLeido pdf = leido(actaDePrueba(), origenDePrueba);

    QVERIFY2(pdf.texto.contains(buscado), qPrintable(pdf.texto.right(1500)));
    QVERIFY(!pdf.texto.contains(QStringLiteral("antes del corte")));
    QVERIFY(!pdf.texto.contains(u'*'));
}

void PruebaActaPdf::pasosAntesDelCorteMarcados()
{
    ActaFiscalizacion acta = actaDePrueba();
    acta.pasos[0].antesDelCorte = true;
    acta.pasos[1].antesDelCorte = true;

    const QStringList lineas = leido(acta, origenDePrueba).texto.split(u'\n');

    for (qsizetype i = 0; i < acta.pasos.size(); ++i) {
        const QRegularExpression fila(QStringLiteral("^\\s*(\\*?)\\s*%1\\.\\s*%2\\s")
                                          .arg(i + 1)
                                          .arg(QRegularExpression::escape(acta.pasos[i].nombre)));
        const QStringList filas = lineas.filter(fila);
        QVERIFY2(filas.size() == 1, qPrintable(acta.pasos[i].nombre));
        QCOMPARE(fila.match(filas[0]).captured(1) == u"*", acta.pasos[i].antesDelCorte);
    }
    QVERIFY(lineas.filter(QStringLiteral("Respondido antes del corte")).size() == 1);
}

QTEST_MAIN(PruebaActaPdf)
#include "tst_actapdf.moc"
