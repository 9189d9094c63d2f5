/*
 * Checks how Centra_Texto pads a text to a fixed width, from a table of text, width and expected
 * result, and that centring an already centred line changes nothing.
 */
#include "fiscalization/CentraTexto.h"

#include <QTest>

class PruebaCentraTexto : public QObject
{
    Q_OBJECT

private slots:
    void centra_data();
    void centra();
    void dosVecesComoUna();
};

void PruebaCentraTexto::centra_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QString>("esperado");
    const QString x46(46, QLatin1Char('x'));
    const QString x47(47, QLatin1Char('x'));
    const QString x48(48, QLatin1Char('x'));
    QTest::newRow("vacío") << "" << 48 << QString(48, QLatin1Char(' '));
    QTest::newRow("par") << "ABCD" << 8 << "  ABCD  ";
    // Five spaces to share: three go in front and two behind, so the odd one leads.
    QTest::newRow("impar: el sobrante delante") << "ABC" << 8 << "   ABC  ";
    QTest::newRow("47 de 48") << x47 << 48 << " " + x47;
    QTest::newRow("46 de 48") << x46 << 48 << " " + x46 + " ";
    QTest::newRow("exacto") << x48 << 48 << x48;
    QTest::newRow("más largo: se corta") << x48 + "YZ" << 48 << x48;
    // Its own spaces count as text: five characters in nine leave two spaces each side.
    QTest::newRow("espacios propios se quedan") << " ab  " << 9 << "   ab    ";
    QTest::newRow("ancho uno") << "" << 1 << " ";
}

void PruebaCentraTexto::centra()
{
    QFETCH(QString, texto);
    QFETCH(int, ancho);
    QFETCH(QString, esperado);
    QCOMPARE(Centra_Texto(texto, ancho), esperado);
}

void PruebaCentraTexto::dosVecesComoUna()
{
    // 21 characters get 14 and 13 spaces; the second pass already finds 48.
    const QString una = Centra_Texto(QStringLiteral("MINI SUPER LA ESQUINA"), 48);
    QCOMPARE(Centra_Texto(una, 48), una);
}

QTEST_GUILESS_MAIN(PruebaCentraTexto)
#include "tst_centratexto.moc"
