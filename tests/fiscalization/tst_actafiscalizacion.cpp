#include "fiscalization/ActaFiscalizacion.h"
#include "fiscalization/CentraTexto.h"

#include <QTest>

using Estado = ResultadoPaso::Estado;
Q_DECLARE_METATYPE(QList<ResultadoPaso>)

// The act of a programming: offered only when the printer answered every step, and made from
// the very bytes sent.
class PruebaActaFiscalizacion : public QObject
{
    Q_OBJECT

private slots:
    void soloConTodoRespondido_data();
    void soloConTodoRespondido();
    void deLosBytesEnviados();
    void pasosComoLaCajaFinal();
    void fechaHoraLegible_data();
    void fechaHoraLegible();
};

namespace {

ArgumentosFiscalizacion enviados()
{
    ArgumentosFiscalizacion argumentos;
    argumentos.ruc = "155625946-2-2016";
    argumentos.dv = "00";
    argumentos.clave = "CLAVE-01";
    argumentos.nombre = Centra_Texto(QStringLiteral("Panadería Ñandú, S.A."), 48).toLatin1();
    argumentos.direccion = "Calle 50, Ciudad de Panam\xE1";
    argumentos.telefonos = "  507-123-4567";
    argumentos.opcional = "";
    argumentos.horaLimite = "05";
    argumentos.reporteZ = ReporteZAutomatico::Activo;
    return argumentos;
}

QList<ResultadoPaso> respondidos(int cuantos, int codigo = 1)
{
    QList<ResultadoPaso> resultados;
    for (int i = 1; i <= cuantos; ++i)
        resultados.append({QStringLiteral("Paso %1").arg(i), Estado::Respondido, codigo});
    return resultados;
}

std::optional<ActaFiscalizacion> actaDeEnviados(const QList<ResultadoPaso> &resultados)
{
    return actaDe(enviados(), QStringLiteral("KV-6100 RSTG"), QStringLiteral("KV61000000001"),
                  "221226091602", resultados);
}

} // namespace

void PruebaActaFiscalizacion::soloConTodoRespondido_data()
{
    QTest::addColumn<QList<ResultadoPaso>>("resultados");
    QTest::addColumn<bool>("hayActa");
    QTest::newRow("todos 1") << respondidos(12) << true;
    QTest::newRow("todos con aviso de estado") << respondidos(12, -27) << true;
    QList<ResultadoPaso> uno = respondidos(12);
    uno[5].codigo = -6;
    QTest::newRow("uno rechazado") << uno << false;
    QList<ResultadoPaso> sinRespuesta = respondidos(12);
    sinRespuesta[11].estado = Estado::SinRespuesta;
    QTest::newRow("el último sin respuesta") << sinRespuesta << false;
    QList<ResultadoPaso> noEnviado = respondidos(12);
    noEnviado[11] = {QStringLiteral("Encabezado")};
    QTest::newRow("el último no enviado") << noEnviado << false;
    QList<ResultadoPaso> rucConfirmado = respondidos(12);
    rucConfirmado[1].codigo = 0;
    rucConfirmado[1].nota = QStringLiteral("pero la impresora guarda el RUC enviado");
    QTest::newRow("identidad confirmada al leerla") << rucConfirmado << false;
    QTest::newRow("ningún paso") << QList<ResultadoPaso>() << false;
    QList<ResultadoPaso> completada = respondidos(12);
    for (int i = 0; i < 5; ++i)
        completada[i] = {completada[i].nombre, Estado::NoEnviado, 0, {}, {}, true};
    QTest::newRow("completada tras un corte") << completada << true;
    completada[11].codigo = -3;
    QTest::newRow("completada con un rechazo") << completada << false;
}

void PruebaActaFiscalizacion::soloConTodoRespondido()
{
    QFETCH(QList<ResultadoPaso>, resultados);
    QFETCH(bool, hayActa);

    QCOMPARE(actaDeEnviados(resultados).has_value(), hayActa);
}

void PruebaActaFiscalizacion::deLosBytesEnviados()
{
    const ActaFiscalizacion acta = *actaDeEnviados(respondidos(12));

    QCOMPARE(acta.fechaHora, QByteArray("221226091602"));
    QCOMPARE(acta.modelo, QStringLiteral("KV-6100 RSTG"));
    QCOMPARE(acta.serie, QStringLiteral("KV61000000001"));
    QCOMPARE(acta.ruc, QStringLiteral("155625946-2-2016"));
    QCOMPARE(acta.dv, QStringLiteral("00"));
    const std::array<QString, 4> cliche = {
        QStringLiteral("              Panadería Ñandú, S.A.             "),
        QStringLiteral("Calle 50, Ciudad de Panamá"), QStringLiteral("  507-123-4567"), QString()};
    QCOMPARE(acta.cliche, cliche);
    QCOMPARE(acta.comprobantes, QStringList(3, QStringLiteral("no importa")));
    QCOMPARE(acta.moneda, QStringLiteral("B/"));
    QCOMPARE(acta.alicuotas, QStringList({"0700", "1000", "1500"}));
    QVERIFY(acta.cierreZAutomatico);
    QCOMPARE(acta.horaLimite, QStringLiteral("05"));
}

void PruebaActaFiscalizacion::pasosComoLaCajaFinal()
{
    QList<ResultadoPaso> resultados = respondidos(3);
    resultados[1].codigo = -27;
    resultados[2].antesDelCorte = true;
    resultados[2].estado = Estado::NoEnviado;

    const ActaFiscalizacion acta = *actaDeEnviados(resultados);

    QCOMPARE(acta.pasos.size(), 3);
    for (qsizetype i = 0; i < resultados.size(); ++i) {
        QCOMPARE(acta.pasos[i].nombre, resultados[i].nombre);
        QCOMPARE(acta.pasos[i].respuesta, respuestaDe(resultados[i]));
        QCOMPARE(acta.pasos[i].antesDelCorte, i == 2);
    }
    QCOMPARE(acta.pasos[0].respuesta, QStringLiteral("código 1"));
    QVERIFY(acta.pasos[1].respuesta.startsWith(QStringLiteral("código -27")));
}

void PruebaActaFiscalizacion::fechaHoraLegible_data()
{
    QTest::addColumn<QByteArray>("enviada");
    QTest::addColumn<QString>("legible");
    QTest::newRow("mañana") << QByteArray("221226091602") << "22/12/26 09:16:02";
    QTest::newRow("medianoche y media") << QByteArray("010127003000") << "01/01/27 00:30:00";
    QTest::newRow("no son doce cifras") << QByteArray("2212260916") << "2212260916";
}

void PruebaActaFiscalizacion::fechaHoraLegible()
{
    QFETCH(QByteArray, enviada);
    QFETCH(QString, legible);

    QCOMPARE(::fechaHoraLegible(enviada), legible);
}

QTEST_GUILESS_MAIN(PruebaActaFiscalizacion)
#include "tst_actafiscalizacion.moc"
