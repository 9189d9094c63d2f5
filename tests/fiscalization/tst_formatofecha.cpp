/*
 * Checks the two date texts made from a QDateTime: fechaParaConfirmar(), which follows a locale,
 * and fechaParaImpresora(), twelve fixed digits. Qt Test pairs slots by name, so each _data() slot
 * fills a table and its partner runs once per row. The last slot covers an invalid date, which
 * both functions must refuse.
 */
#include "fiscalization/FormatoFecha.h"

#include <QTest>

class PruebaFormatoFecha : public QObject
{
    Q_OBJECT

private slots:
    void confirmacion_data();
    void confirmacion();
    void impresora_data();
    void impresora();
    void relojInvalidoEsUnFallo();
};

void PruebaFormatoFecha::confirmacion_data()
{
    QTest::addColumn<QDateTime>("instante");
    QTest::addColumn<QLocale>("local");
    QTest::addColumn<QString>("esperado");
    const QLocale ingles(QLocale::English, QLocale::UnitedStates);
    const QLocale aleman(QLocale::German, QLocale::Germany);
    const QLocale panama(QLocale::Spanish, QLocale::Panama);
    const QDate dia(2026, 3, 7);
    // Hour 0 must read 12 on the twelve-hour clock, so 00:30:05 becomes 12:30:05 with the morning
    // text.
    QTest::newRow("media hora tras medianoche")
        << QDateTime(dia, QTime(0, 30, 5)) << ingles << "07/03/2026 12:30:05 " + ingles.amText();
    QTest::newRow("mediodía") << QDateTime(dia, QTime(12, 0, 0)) << ingles
                              << "07/03/2026 12:00:00 " + ingles.pmText();
    QTest::newRow("tarde") << QDateTime(dia, QTime(23, 59, 59)) << ingles
                           << "07/03/2026 11:59:59 " + ingles.pmText();
    // The separators come from the locale, while the day, month, year order holds even for United
    // States English.
    QTest::newRow("separadores alemanes")
        << QDateTime(dia, QTime(9, 5, 0)) << aleman << "07.03.2026 09:05:00 " + aleman.amText();
    QTest::newRow("textos de Panamá")
        << QDateTime(dia, QTime(15, 1, 2)) << panama << "07/03/2026 03:01:02 " + panama.pmText();
}

void PruebaFormatoFecha::confirmacion()
{
    QFETCH(QDateTime, instante);
    QFETCH(QLocale, local);
    QFETCH(QString, esperado);
    QCOMPARE(fechaParaConfirmar(instante, local), esperado);
}

void PruebaFormatoFecha::impresora_data()
{
    QTest::addColumn<QDateTime>("instante");
    QTest::addColumn<QByteArray>("esperado");
    // Two digits each for day, month, year, hour, minute and second, on a 24-hour clock: 22 12 26
    // 00 30 00.
    QTest::newRow("medianoche y media")
        << QDateTime(QDate(2026, 12, 22), QTime(0, 30, 0)) << QByteArray("221226003000");
    QTest::newRow("tarde") << QDateTime(QDate(2031, 1, 2), QTime(23, 4, 5))
                           << QByteArray("020131230405");
    QTest::newRow("cambio de siglo")
        << QDateTime(QDate(2100, 2, 28), QTime(13, 0, 9)) << QByteArray("280200130009");
}

void PruebaFormatoFecha::impresora()
{
    QFETCH(QDateTime, instante);
    QFETCH(QByteArray, esperado);
    QCOMPARE(fechaParaImpresora(instante), esperado);
}

void PruebaFormatoFecha::relojInvalidoEsUnFallo()
{
    // A default QDateTime is invalid: it must throw, not give an empty text.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, fechaParaImpresora(QDateTime()));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, fechaParaConfirmar(QDateTime(), QLocale::c()));
}

QTEST_GUILESS_MAIN(PruebaFormatoFecha)
#include "tst_formatofecha.moc"
