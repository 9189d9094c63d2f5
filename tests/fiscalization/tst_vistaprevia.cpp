#include "fiscalization/ArgumentosFiscalizacion.h"
#include "fiscalization/VistaPrevia.h"

#include <QTest>

using Linea = Mensajes::LineaDetalle;
// addColumn and QFETCH store row values by metatype, so both column types need one.
Q_DECLARE_METATYPE(ArgumentosFiscalizacion)
Q_DECLARE_METATYPE(QList<Linea>)

namespace QTest {
// QCOMPARE calls this to print a mismatch and releases the result with delete[], hence qstrdup.
// The mark in front makes lines that differ only in alerta distinguishable.
template <> char *toString(const Linea &linea)
{
    return qstrdup(qPrintable((linea.alerta ? QStringLiteral("[rojo] ") : QString()) +
                              QLatin1Char('"') + linea.texto + QLatin1Char('"')));
}
} // namespace QTest

// What the first confirmation shows: the identity as sent, the header as it will print, the
// fixed settings.
class PruebaVistaPrevia : public QObject
{
    Q_OBJECT

private slots:
    void lineas_data();
    void lineas();
    void veredicto_data();
    void veredicto();
};

// 48 columns between the two plus signs, the width of a header line.
const QString regla = QStringLiteral("+----:----1----:----2----:----3----:----4----:---+");

const QString equipo = QStringLiteral("Impresora KV-6100 RSTG, serie KV61000000001");

// The order of cliche is the order of the printed lines: name, address, telephones, optional.
// Elements left out of the initializer are empty byte arrays.
ArgumentosFiscalizacion argumentos(const QByteArray &ruc, const QByteArray &dv,
                                   const QByteArray &clave, std::array<QByteArray, 4> cliche,
                                   ReporteZAutomatico reporteZ, const QByteArray &hora)
{
    ArgumentosFiscalizacion resultado;
    resultado.ruc = ruc;
    resultado.dv = dv;
    resultado.clave = clave;
    resultado.nombre = cliche[0];
    resultado.direccion = cliche[1];
    resultado.telefonos = cliche[2];
    resultado.opcional = cliche[3];
    resultado.reporteZ = reporteZ;
    resultado.horaLimite = hora;
    return resultado;
}

void PruebaVistaPrevia::lineas_data()
{
    QTest::addColumn<ArgumentosFiscalizacion>("enviados");
    QTest::addColumn<QList<Linea>>("esperadas");
    const QByteArray a = QByteArray(24, ' ') + 'A' + QByteArray(23, ' ');
    const QByteArray vacia(48, ' ');

    QTest::newRow("centrado, DV correcto")
        << argumentos("E-12-342", "10", "CLAVE 01 ", {a, a, a, vacia}, ReporteZAutomatico::Activo,
                      "22")
        << QList<Linea>({
               {equipo},
               {},
               {"RUC:   E-12-342"},
               {"DV:    10   DV correcto"},
               {"Clave: CLAVE·01·"},
               {},
               {regla},
               {"|                        A                       |"},
               {"|                        A                       |"},
               {"|                        A                       |"},
               {"|                                                |"},
               {regla},
               {},
               {"Moneda B/  Alícuotas 0700 1000 1500  Z automático sí  Límite 22"},
           });
    QTest::newRow("sin centrar, DV que no corresponde")
        << argumentos(" E-12-342", "11", "K\x81\xAD",
                      {"Panader\xED"
                       "a",
                       "", QByteArray(48, 'X'), ""},
                      ReporteZAutomatico::Inactivo, "05")
        << QList<Linea>({
               {equipo},
               {},
               {"RUC:   ·E-12-342"},
               {"DV:    11   DV no corresponde al RUC (calculado: 10)", true},
               {"Clave: K\uFFFD\uFFFD"},
               {},
               {regla},
               {"|Panadería                                       |"},
               {"|                                                |"},
               {"|XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX|"},
               {"|                                                |"},
               {regla},
               {},
               {"Moneda B/  Alícuotas 0700 1000 1500  Z automático no  Límite 05"},
           });
    QTest::newRow("DV de una cifra")
        << argumentos("8PI-1-80", "5", "k", {"", "", "", ""}, ReporteZAutomatico::Inactivo, "05")
        << QList<Linea>({
               {equipo},
               {},
               {"RUC:   8PI-1-80"},
               {"DV:    5    DV correcto"},
               {"Clave: k"},
               {},
               {regla},
               {"|                                                |"},
               {"|                                                |"},
               {"|                                                |"},
               {"|                                                |"},
               {regla},
               {},
               {"Moneda B/  Alícuotas 0700 1000 1500  Z automático no  Límite 05"},
           });
}

void PruebaVistaPrevia::lineas()
{
    QFETCH(ArgumentosFiscalizacion, enviados);
    QFETCH(QList<Linea>, esperadas);
    const QList<Linea> obtenidas = vistaPrevia(enviados, "KV-6100 RSTG", "KV61000000001");
    // A failed QCOMPARE returns from the slot, so the loop below never indexes past a shorter
    // list.
    QCOMPARE(obtenidas.size(), esperadas.size());
    for (qsizetype i = 0; i < esperadas.size(); ++i)
        QCOMPARE(obtenidas[i], esperadas[i]);
}

void PruebaVistaPrevia::veredicto_data()
{
    QTest::addColumn<QByteArray>("ruc");
    QTest::addColumn<QByteArray>("dv");
    QTest::addColumn<QString>("linea");
    QTest::addColumn<bool>("alerta");
    QTest::newRow("corresponde") << QByteArray("E-12-342") << QByteArray("10")
                                 << "DV:    10   DV correcto" << false;
    QTest::newRow("no corresponde")
        << QByteArray("E-12-342") << QByteArray("11")
        << "DV:    11   DV no corresponde al RUC (calculado: 10)" << true;
    // The program cannot tell, so it does not alarm.
    QTest::newRow("no verificable")
        << QByteArray("E-12345-1") << QByteArray("00") << "DV:    00   RUC no verificable" << false;
}

void PruebaVistaPrevia::veredicto()
{
    QFETCH(QByteArray, ruc);
    QFETCH(QByteArray, dv);
    QFETCH(QString, linea);
    QFETCH(bool, alerta);
    // Four empty header lines: only the DV line matters here.
    const QList<Linea> obtenidas = vistaPrevia(
        argumentos(ruc, dv, "k", {}, ReporteZAutomatico::Inactivo, "05"), "KV-6100", "S1");
    // Found by its prefix, so this test does not depend on the position of the line.
    const auto dvMostrado = std::find_if(obtenidas.begin(), obtenidas.end(), [](const Linea &l) {
        return l.texto.startsWith(QStringLiteral("DV:"));
    });
    // Has to come before the dereference below, since a missing line leaves the end iterator.
    QVERIFY(dvMostrado != obtenidas.end());
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(*dvMostrado, Linea({linea, alerta}));
}

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(PruebaVistaPrevia)
#include "tst_vistaprevia.moc"
