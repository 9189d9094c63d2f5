/*
 * Types a RUC and its check digit into the real window and reads the label that judges them. The
 * texts go in as key presses through escribe, and the label's wording and colour are compared row
 * by row. A last test makes sure the label only informs: it changes no field, calls no printer and
 * opens no box.
 */
#include "VentanaDePrueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

// The check-digit indicator beside "DV:", as the operator types.
class PruebaIndicadorDv : public QObject
{
    Q_OBJECT

private slots:
    // Each data row gets a new window with its own recorders, so no text or call carries over.
    void init() { prueba_ = std::make_unique<VentanaDePrueba>(); }
    void cleanup() { prueba_.reset(); }
    void estados_data();
    void estados();
    void soloInforma();

private:
    void escribe(const char *campo, const QString &texto);
    QLabel *indicador() { return prueba_->control<QLabel>("lbldv"); }

    // Valid only between init() and cleanup(); the controls found through it go with the window.
    std::unique_ptr<VentanaDePrueba> prueba_;
};

// Clears the field with keys before typing, as an operator would. With an empty texto the field is
// simply left empty.
void PruebaIndicadorDv::escribe(const char *campo, const QString &texto)
{
    auto *edicion = prueba_->control<QLineEdit>(campo);
    edicion->selectAll();
    QTest::keyClick(edicion, Qt::Key_Delete);
    QTest::keyClicks(edicion, texto);
}

void PruebaIndicadorDv::estados_data()
{
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QString>("dv");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QColor>("color");
    const QColor verde(0x1e, 0x7b, 0x34);
    const QColor rojo(0xb0, 0x1c, 0x1c);
    const QColor gris(0x6b, 0x6b, 0x6b);
    QTest::newRow("correcto") << "E-12-342"
                              << "10"
                              << "DV correcto" << verde;
    // The single digit 5 is accepted without its leading zero.
    QTest::newRow("una cifra es 0N") << "8PI-1-80"
                                     << "5"
                                     << "DV correcto" << verde;
    QTest::newRow("no corresponde") << "E-12-342"
                                    << "11"
                                    << "DV no corresponde al RUC (calculado: 10)" << rojo;
    // This RUC can be read two ways, and 11 matches neither 42 nor 56, so the label shows both.
    QTest::newRow("dos lecturas") << "2-221-78"
                                  << "11"
                                  << "DV no corresponde al RUC (calculado: 42 persona natural, 56 "
                                     "persona jurídica)"
                                  << rojo;
    // With no known form there is nothing to calculate, so the label is grey, not red.
    QTest::newRow("forma desconocida") << "ABC-1"
                                       << "12"
                                       << "RUC no verificable" << gris;
    QTest::newRow("DV vacío") << "8-442-445"
                              << ""
                              << "" << gris;
    // Spaces alone count as no RUC: the label stays empty instead of calling it unverifiable.
    QTest::newRow("RUC en blanco") << "   "
                                   << "08"
                                   << "" << gris;
}

void PruebaIndicadorDv::estados()
{
    QFETCH(QString, ruc);
    QFETCH(QString, dv);
    QFETCH(QString, texto);
    QFETCH(QColor, color);
    // Starts from a digit that is then replaced, so the label must follow later changes in both
    // fields. In the empty DV row there is a real value to clear.
    escribe("txtdv", QStringLiteral("99"));
    escribe("txtruc", ruc);
    escribe("txtdv", dv);

    QCOMPARE(indicador()->text(), texto);
    QCOMPARE(indicador()->palette().color(QPalette::WindowText), color);
}

void PruebaIndicadorDv::soloInforma()
{
    escribe("txtruc", QStringLiteral("8-442-445"));
    escribe("txtdv", QStringLiteral("09"));

    QCOMPARE(prueba_->control<QLineEdit>("txtdv")->text(), QStringLiteral("09"));
    QCOMPARE(prueba_->control<QLineEdit>("txtruc")->text(), QStringLiteral("8-442-445"));
    QVERIFY(prueba_->impresora.llamadas.isEmpty());
    QVERIFY(prueba_->mensajes.cajas.isEmpty());
    // Relative to the group box, not to the window.
    QCOMPARE(indicador()->geometry().topLeft(), QPoint(185, 211));
    QCOMPARE(indicador()->parentWidget()->objectName(), QStringLiteral("GroupBox5"));
    // The longest text wraps onto a second line inside the group box.
    QVERIFY(indicador()->wordWrap());
    // right() is the last column the label covers, so it must be strictly less than the width.
    QVERIFY(indicador()->geometry().right() < indicador()->parentWidget()->width());
    QVERIFY(indicador()->height() >= 2 * indicador()->fontMetrics().height());
}

QTEST_MAIN(PruebaIndicadorDv)
#include "tst_indicadordv.moc"
