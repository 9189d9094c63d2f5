#include "AvanceGrabado.h"
#include "DiarioGrabado.h"
#include "ImpresoraFalsa.h"
#include "RelojFijo.h"
#include "fiscalization/ImpresoraAnunciada.h"
#include "fiscalization/Traza.h"

#include <QTest>

#include <functional>

using Llamar = std::function<int(ImpresoraFiscal &)>;
Q_DECLARE_METATYPE(Llamar)
Q_DECLARE_METATYPE(std::optional<int>)

// The trace of library calls: what the seam every call goes through tells, how a line reads, and
// what the trace keeps of a piece of work and gives the day's log.
class PruebaTraza : public QObject
{
    Q_OBJECT

private slots:
    void lineaDe_data();
    void lineaDe();
    void cadaFuncionSeCuenta_data();
    void cadaFuncionSeCuenta();
    void laClaveNuncaSeCuenta();
    void unaExcepcionSeCuentaYSigue();
    void trazaDelTrabajo();
    void diarioPerdidoSeRecuerda();
    void nombreDeInforme_data();
    void nombreDeInforme();
};

namespace {

const QDateTime instante(QDate(2027, 1, 4), QTime(9, 15, 30, 120));
const QString clave = QStringLiteral("CLAVE-SECRETA-9");

LlamadaTrazada llamadaDe(const QString &funcion, const QStringList &argumentos,
                         std::optional<int> codigo, qint64 milisegundos,
                         const QStringList &leido = {}, const QString &fallo = {})
{
    LlamadaTrazada llamada;
    llamada.funcion = funcion;
    llamada.argumentos = argumentos;
    llamada.codigo = codigo;
    llamada.leido = leido;
    llamada.fallo = fallo;
    llamada.milisegundos = milisegundos;
    return llamada;
}

} // namespace

void PruebaTraza::lineaDe_data()
{
    QTest::addColumn<LlamadaTrazada>("llamada");
    QTest::addColumn<QString>("linea");
    const QString hora = QStringLiteral("2027-01-04 09:15:30.120 ");
    QTest::newRow("rechazada")
        << llamadaDe("Korvelan_FI_RUCDV", {"\"8-123-456\"", "\"12\"", claveOculta}, -6, 1003)
        << hora + "Korvelan_FI_RUCDV(\"8-123-456\", \"12\", ****): código -6, rechazado: "
                  "Impresora colgada o desconectada; 1003 ms";
    QTest::newRow("lectura") << llamadaDe("Korvelan_FI_NumeroSerieMFD", {}, 1, 0,
                                          {"\"KV61000000001\""})
                             << hora + "Korvelan_FI_NumeroSerieMFD(): código 1, hecho; leído "
                                       "\"KV61000000001\"; 0 ms";
    QTest::newRow("aviso") << llamadaDe("Korvelan_FI_CGC_IE", {}, -27, 5, {"\"\"", "\"\""})
                           << hora + "Korvelan_FI_CGC_IE(): código -27, hecho con aviso: Aviso "
                                     "de estado, revise el papel y la tapa; leído \"\", \"\"; 5 ms";
    QTest::newRow("sin texto") << llamadaDe("Korvelan_FI_LecturaX", {}, -9, 2)
                               << hora + "Korvelan_FI_LecturaX(): código -9, rechazado, sin texto "
                                         "en la tabla; 2 ms";
    QTest::newRow("excepción") << llamadaDe("Korvelan_FI_LecturaX", {}, std::nullopt, 7, {},
                                            "se cortó")
                               << hora + "Korvelan_FI_LecturaX(): no respondió: \"se cortó\"; 7 ms";
}

void PruebaTraza::lineaDe()
{
    QFETCH(LlamadaTrazada, llamada);
    QFETCH(QString, linea);

    QCOMPARE(::lineaDe(instante, llamada), linea);
}

void PruebaTraza::cadaFuncionSeCuenta_data()
{
    QTest::addColumn<Llamar>("llamar");
    QTest::addColumn<QString>("funcion");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QStringList>("leido");
    QTest::newRow("FechaHora") << Llamar([](ImpresoraFiscal &i) {
        return i.Korvelan_FI_FechaHora("04/01/27 09:15:30", 0);
    }) << "Korvelan_FI_FechaHora"
                               << QStringList{"\"04/01/27 09:15:30\"", "0"} << QStringList();
    // From Windows-1252, as sent; what would break a line escaped.
    QTest::newRow("Cp1252 y escapes") << Llamar([](ImpresoraFiscal &i) {
        return i.Korvelan_FI_ProgramaClicheMFD("PANADER\xcd"
                                               "A \"\xd1"
                                               "AND\xda\"\\\n");
    }) << "Korvelan_FI_ProgramaClicheMFD"
                                      << QStringList{"\"PANADERÍA \\\"ÑANDÚ\\\"\\\\\\x0a\""}
                                      << QStringList();
    QTest::newRow("comprobante") << Llamar([](ImpresoraFiscal &i) {
        return i.Korvelan_FI_ProgramaDescripcionCompNoFiscal(2, "Recibo");
    }) << "Korvelan_FI_ProgramaDescripcionCompNoFiscal"
                                 << QStringList{"2", "\"Recibo\""} << QStringList();
    QTest::newRow("moneda") << Llamar([](ImpresoraFiscal &i) {
        return i.Korvelan_FI_CambiaSimboloMoneda("B/");
    }) << "Korvelan_FI_CambiaSimboloMoneda"
                            << QStringList{"\"B/\""} << QStringList();
    QTest::newRow("alícuota") << Llamar([](ImpresoraFiscal &i) {
        return i.Korvelan_FI_ProgramaAlicuota("0700", 0);
    }) << "Korvelan_FI_ProgramaAlicuota"
                              << QStringList{"\"0700\"", "0"} << QStringList();
    QTest::newRow("Z automático") << Llamar([](ImpresoraFiscal &i) {
        return i.Korvelan_FI_ActivaDesactivaReporteZAutomatico(1);
    }) << "Korvelan_FI_ActivaDesactivaReporteZAutomatico"
                                  << QStringList{"1"} << QStringList();
    QTest::newRow("hora límite") << Llamar([](ImpresoraFiscal &i) {
        return i.Korvelan_FI_HoraLimiteReporteZ("05");
    }) << "Korvelan_FI_HoraLimiteReporteZ"
                                 << QStringList{"\"05\""} << QStringList();
    QTest::newRow("Corte X") << Llamar([](ImpresoraFiscal &i) { return i.Korvelan_FI_LecturaX(); })
                             << "Korvelan_FI_LecturaX" << QStringList() << QStringList();
    QTest::newRow("serie") << Llamar([](ImpresoraFiscal &i) {
        BufferTexto serie(ImpresoraFiscal::capacidadSerie);
        return i.Korvelan_FI_NumeroSerieMFD(serie);
    }) << "Korvelan_FI_NumeroSerieMFD"
                           << QStringList()
                           << QStringList{"\"KV61000000001" +
                                          QString(ImpresoraFiscal::capacidadSerie - 13, u' ') +
                                          "\""};
    QTest::newRow("RUC") << Llamar([](ImpresoraFiscal &i) {
        BufferTexto cgc(ImpresoraFiscal::capacidadCgc);
        BufferTexto ie(ImpresoraFiscal::capacidadIe);
        return i.Korvelan_FI_CGC_IE(cgc, ie);
    }) << "Korvelan_FI_CGC_IE"
                         << QStringList()
                         << QStringList{"\"" + QString(ImpresoraFiscal::capacidadCgc, u' ') + "\"",
                                        "\"" + QString(ImpresoraFiscal::capacidadIe, u' ') + "\""};
    QTest::newRow("cliché") << Llamar([](ImpresoraFiscal &i) {
        BufferTexto cliche(ImpresoraFiscal::capacidadCliche);
        return i.Korvelan_FI_ClichePropietario(cliche);
    }) << "Korvelan_FI_ClichePropietario"
                            << QStringList()
                            << QStringList{"\"LA ESPIGA" +
                                           QString(ImpresoraFiscal::capacidadCliche - 9, u' ') +
                                           "\""};
}

// Through the seam, whatever printer stands behind it: the fake one here.
void PruebaTraza::cadaFuncionSeCuenta()
{
    QFETCH(Llamar, llamar);
    QFETCH(QString, funcion);
    QFETCH(QStringList, argumentos);
    QFETCH(QStringList, leido);
    ImpresoraFalsa impresora;
    impresora.retornos[funcion] = -3;
    impresora.respuestas[QStringLiteral("Korvelan_FI_NumeroSerieMFD")] = "KV61000000001";
    impresora.respuestas[QStringLiteral("Korvelan_FI_ClichePropietario")] = "LA ESPIGA";
    AvanceGrabado avance;
    ImpresoraAnunciada anunciada(impresora, avance, lecturaImpresora());

    QCOMPARE(llamar(anunciada), -3);

    QCOMPARE(impresora.funcionesLlamadas(), QStringList{funcion});
    QCOMPARE(avance.tareas.size(), 1);
    QCOMPARE(avance.llamadas.size(), 1);
    const LlamadaTrazada &llamada = avance.llamadas[0];
    QCOMPARE(llamada.funcion, funcion);
    QCOMPARE(llamada.argumentos, argumentos);
    QCOMPARE(llamada.codigo, std::optional<int>(-3));
    QCOMPARE(llamada.leido, leido);
    QVERIFY(llamada.fallo.isEmpty());
}

// The key reaches the printer, and neither the call told, nor its line, nor the day's log.
void PruebaTraza::laClaveNuncaSeCuenta()
{
    ImpresoraFalsa impresora;
    AvanceGrabado avance;
    ImpresoraAnunciada anunciada(impresora, avance, lecturaImpresora());
    RelojFijo reloj;
    reloj.instantes = {instante};
    DiarioGrabado diario;
    Traza traza(reloj, diario, {});

    anunciada.Korvelan_FI_RUCDV("8-123-456", "12", clave.toLatin1());
    traza.anota(avance.llamadas.value(0));

    QCOMPARE(impresora.llamadas.value(0).argumentos.value(2), clave.toLatin1());
    QCOMPARE(avance.llamadas.value(0).argumentos,
             QStringList({"\"8-123-456\"", "\"12\"", claveOculta}));
    QVERIFY(!traza.texto().contains(QStringLiteral("CLAVE")));
    for (const DiarioGrabado::Linea &linea : diario.lineas)
        QVERIFY2(!linea.texto.contains(QStringLiteral("CLAVE")), qPrintable(linea.texto));
    QVERIFY(
        traza.texto().contains(QStringLiteral("Korvelan_FI_RUCDV(\"8-123-456\", \"12\", ****)")));
}

void PruebaTraza::unaExcepcionSeCuentaYSigue()
{
    ImpresoraFalsa impresora;
    impresora.fallaEn = QStringLiteral("Korvelan_FI_LecturaX");
    AvanceGrabado avance;
    ImpresoraAnunciada anunciada(impresora, avance, lecturaImpresora());

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, anunciada.Korvelan_FI_LecturaX());

    QCOMPARE(avance.llamadas.size(), 1);
    QCOMPARE(avance.llamadas[0].codigo, std::optional<int>());
    QCOMPARE(avance.llamadas[0].fallo, QStringLiteral("falla simulada en Korvelan_FI_LecturaX"));
}

// Each line timed by the trace's clock back to the call's start, given to the log as made; a
// new piece of work starts empty and keeps the serial last read.
void PruebaTraza::trazaDelTrabajo()
{
    RelojFijo reloj;
    reloj.instantes = {instante, instante.addMSecs(2000), instante.addMSecs(5000)};
    DiarioGrabado diario;
    Traza traza(reloj, diario, {QStringLiteral("Programa: P 1.0"), QStringLiteral("Sistema: S")});
    const LlamadaTrazada serie =
        llamadaDe("Korvelan_FI_NumeroSerieMFD", {}, 1, 500, {"\" KV61000000001 \""});
    const LlamadaTrazada cortex = llamadaDe("Korvelan_FI_LecturaX", {}, 1, 1000);

    traza.anota(serie);
    traza.empieza();
    traza.anota(cortex);

    const QString lineaSerie = ::lineaDe(instante.addMSecs(1500), serie);
    const QString lineaCorte = ::lineaDe(instante.addMSecs(4000), cortex);
    QCOMPARE(traza.texto(), QStringLiteral("Programa: P 1.0\nSistema: S\n\n") + lineaCorte);
    QCOMPARE(traza.informe().nombreArchivo,
             QStringLiteral("informe-KV61000000001-20270104-091535.txt"));
    QCOMPARE(diario.lineas.size(), 3);
    QCOMPARE(diario.lineas[0].texto,
             QStringLiteral("2027-01-04 09:15:30.120 Inicio: Programa: P 1.0; Sistema: S"));
    QCOMPARE(diario.lineas[1].texto, lineaSerie);
    QCOMPARE(diario.lineas[1].hora, instante.addMSecs(1500));
    QCOMPARE(diario.lineas[2].texto, lineaCorte);
    QVERIFY(!traza.diarioPerdido());
}

void PruebaTraza::diarioPerdidoSeRecuerda()
{
    RelojFijo reloj;
    DiarioGrabado diario;
    Traza traza(reloj, diario, {});
    QVERIFY(!traza.diarioPerdido());

    const LlamadaTrazada llamada = llamadaDe("Korvelan_FI_LecturaX", {}, 1, 0);

    diario.rechaza = true;
    traza.anota(llamada);
    diario.rechaza = false;
    traza.anota(llamada);

    QVERIFY(traza.diarioPerdido());
    const QString linea = ::lineaDe(QDateTime(), llamada);
    QCOMPARE(traza.texto(), QStringLiteral("\n") + linea + u'\n' + linea);
}

void PruebaTraza::nombreDeInforme_data()
{
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("serie") << "KV61000000001"
                           << "informe-KV61000000001-20270104-091530.txt";
    QTest::newRow("sin serie") << ""
                               << "informe-sin-serie-20270104-091530.txt";
    QTest::newRow("caracteres de ruta") << "../A B:C\\Ñ"
                                        << "informe-___A_B_C__-20270104-091530.txt";
}

void PruebaTraza::nombreDeInforme()
{
    QFETCH(QString, serie);
    QFETCH(QString, nombre);

    QCOMPARE(::nombreDeInforme(serie, instante), nombre);
}

QTEST_GUILESS_MAIN(PruebaTraza)
#include "tst_traza.moc"
