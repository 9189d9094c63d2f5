#include "VentanaDePrueba.h"
#include "app/CampoTexto.h"
#include "printer/Retorno.h"

#include <QTest>

// "Actualizar" against a scripted printer: what the fields show and which controls it enables.
class PruebaActualizar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void estados_data();
    void estados();
    void lecturasFallidasSeInforman();
    void fiscalizadaDespuesDeNuevaYAlReves();
    void sinSerieNoCambiaNada();
    void respuestaCortadaPorCero();
    void otrosCamposIntactos();
    void rucDeImpresoraNuevaSeEscribeEntero();
    void bytesIndefinidosVuelvenIguales();

private:
    CampoTexto *campo(const char *nombre) { return prueba_->control<CampoTexto>(nombre); }
    bool habilitado(const char *nombre) { return prueba_->control(nombre)->isEnabled(); }
    bool etiquetaVisible() { return !prueba_->control("Label29")->isHidden(); }
    void pulsaActualizar() { prueba_->pulsa("Button6"); }
    void preparaImpresora(const QByteArray &cgc, const QByteArray &serie, const QByteArray &cliche);

    std::unique_ptr<VentanaDePrueba> prueba_;
    ImpresoraFalsa *impresora_ = nullptr;
};

void PruebaActualizar::init()
{
    iRetorno = 0;
    prueba_ = std::make_unique<VentanaDePrueba>();
    impresora_ = &prueba_->impresora;
}

void PruebaActualizar::cleanup()
{
    prueba_.reset();
}

void PruebaActualizar::preparaImpresora(const QByteArray &cgc, const QByteArray &serie,
                                        const QByteArray &cliche)
{
    impresora_->respuestas[QStringLiteral("Korvelan_FI_CGC_IE")] = cgc;
    impresora_->respuestas[QStringLiteral("Korvelan_FI_NumeroSerieMFD")] = serie;
    impresora_->respuestas[QStringLiteral("Korvelan_FI_ClichePropietario")] = cliche;
}

void PruebaActualizar::estados_data()
{
    QTest::addColumn<QByteArray>("cgc");
    QTest::addColumn<QByteArray>("serie");
    QTest::addColumn<QByteArray>("cliche");
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("libre");

    const QByteArray linea1 = "MINI SUPER LA ESQUINA, S.A." + QByteArray(21, ' ');
    const QByteArray cliche = linea1 + "CALLE 50, PANAMA" + QByteArray(32, ' ') + "TEL 123";
    QTest::newRow("nueva con cliché guardado")
        << QByteArray() << QByteArray("KV61000000001") << cliche << QString() << "KV61000000001"
        << "" << true;
    QTest::newRow("fiscalizada: primeras 48 del cliché")
        << QByteArray("155625946-2-2016  ") << QByteArray("KV61000000001") << cliche
        << "155625946-2-2016  "
        << "KV61000000001" << QString::fromLatin1(linea1) << false;
    QTest::newRow("serie con espacios alrededor")
        << QByteArray() << QByteArray("  KV6100  ") << QByteArray() << QString() << "KV6100"
        << "" << true;
    QTest::newRow("cliché de más de 48 sin saltos")
        << QByteArray("8-NT-1-24") << QByteArray("S1") << QByteArray(155, 'X')
        << "8-NT-1-24         "
        << "S1" << QString(48, QLatin1Char('X')) << false;
    QTest::newRow("serie de 20 más que el campo")
        << QByteArray() << QByteArray("ABCDEFGHIJKLMNOPQRST") << QByteArray() << QString()
        << "ABCDEFGHIJKLMNOPQRST"
        << "" << true;
    QTest::newRow("RUC en blanco con cero final")
        << QByteArray(18, ' ') + '\0' << QByteArray("S1") << QByteArray() << ""
        << "S1"
        << "" << true;
    QTest::newRow("RUC en Windows-1252") << QByteArray("R\xD1"
                                                       "C")
                                         << QByteArray("S1") << QByteArray() << "RÑC               "
                                         << "S1"
                                         << "" << false;
}

void PruebaActualizar::estados()
{
    QFETCH(QByteArray, cgc);
    QFETCH(QByteArray, serie);
    QFETCH(QByteArray, cliche);
    QFETCH(QString, ruc);
    QFETCH(QString, serial);
    QFETCH(QString, nombre);
    QFETCH(bool, libre);
    preparaImpresora(cgc, serie, cliche);

    pulsaActualizar();

    QCOMPARE(impresora_->funcionesLlamadas(),
             QStringList({"Korvelan_FI_CGC_IE", "Korvelan_FI_NumeroSerieMFD",
                          "Korvelan_FI_ClichePropietario"}));
    QCOMPARE(campo("txtruc")->text(), ruc);
    QCOMPARE(campo("txtserial")->text(), serial);
    QCOMPARE(campo("txtnombre")->text(), nombre);
    QCOMPARE(habilitado("fiscaok"), libre);
    QCOMPARE(habilitado("txtnombre"), libre);
    QCOMPARE(habilitado("txtruc"), libre);
    QCOMPARE(etiquetaVisible(), libre);
    QVERIFY(!habilitado("Label29"));
    QVERIFY(prueba_->control("cierrea")->isHidden());
    QVERIFY(prueba_->control("limi")->isHidden());
    QVERIFY(prueba_->mensajes.cajas.isEmpty());
}

void PruebaActualizar::lecturasFallidasSeInforman()
{
    preparaImpresora(QByteArray(), QByteArray("KV1"), QByteArray());
    impresora_->retornos[QStringLiteral("Korvelan_FI_CGC_IE")] = 0;
    impresora_->retornos[QStringLiteral("Korvelan_FI_NumeroSerieMFD")] = -6;
    impresora_->retornos[QStringLiteral("Korvelan_FI_ClichePropietario")] = 0;

    pulsaActualizar();

    // The taxpayer-number read is never reported; the other two are, and the handler goes on.
    QCOMPARE(prueba_->mensajes.textos(),
             QStringList({"Impresora colgada o desconectada", "Error de comunicación !"}));
    QCOMPARE(iRetorno, 0);
    QCOMPARE(campo("txtserial")->text(), QStringLiteral("KV1"));
    QVERIFY(habilitado("fiscaok"));
}

void PruebaActualizar::fiscalizadaDespuesDeNuevaYAlReves()
{
    preparaImpresora(QByteArray("8-442-445"), QByteArray("S1"), QByteArray("TIENDA"));
    pulsaActualizar();
    QVERIFY(!habilitado("fiscaok"));
    QVERIFY(!etiquetaVisible());

    preparaImpresora(QByteArray(18, ' '), QByteArray("S2"), QByteArray("TIENDA"));
    pulsaActualizar();
    QVERIFY(habilitado("fiscaok"));
    QVERIFY(habilitado("txtnombre"));
    QVERIFY(habilitado("txtruc"));
    QVERIFY(etiquetaVisible());
    QCOMPARE(campo("txtnombre")->text(), QString());

    preparaImpresora(QByteArray("8-442-445"), QByteArray("S1"), QByteArray("TIENDA"));
    pulsaActualizar();
    QVERIFY(!habilitado("fiscaok"));
    QVERIFY(!habilitado("txtnombre"));
    QVERIFY(!habilitado("txtruc"));
    QCOMPARE(campo("txtnombre")->text(), QStringLiteral("TIENDA").leftJustified(48));
}

void PruebaActualizar::sinSerieNoCambiaNada()
{
    preparaImpresora(QByteArray(), QByteArray(), QByteArray("CABECERA VIEJA"));
    impresora_->retornos[QStringLiteral("Korvelan_FI_NumeroSerieMFD")] = 0;

    pulsaActualizar();

    QVERIFY(!habilitado("fiscaok"));
    QVERIFY(habilitado("txtnombre"));
    QVERIFY(!etiquetaVisible());
    QCOMPARE(campo("txtserial")->text(), QString());
    // The header is shown as read: only a printer that waits for fiscalization clears it.
    QCOMPARE(campo("txtnombre")->text(), QStringLiteral("CABECERA VIEJA").leftJustified(48));
    QCOMPARE(prueba_->mensajes.textos(), QStringList({"Error de comunicación !"}));
}

void PruebaActualizar::respuestaCortadaPorCero()
{
    preparaImpresora(QByteArray("8-1-2\0basura", 12), QByteArray("SERIE\0XYZ", 9),
                     QByteArray("NOMBRE\0resto", 12));

    pulsaActualizar();

    QCOMPARE(campo("txtruc")->text(), QStringLiteral("8-1-2"));
    QCOMPARE(campo("txtserial")->text(), QStringLiteral("SERIE"));
    QCOMPARE(campo("txtnombre")->text(), QStringLiteral("NOMBRE"));
}

void PruebaActualizar::otrosCamposIntactos()
{
    for (const char *nombre : {"txtclave", "txtdv", "txtdir", "txttel", "txtdir2"})
        campo(nombre)->setText(QStringLiteral("valor de ") + QLatin1String(nombre));
    preparaImpresora(QByteArray(), QByteArray("S1"), QByteArray());

    pulsaActualizar();

    for (const char *nombre : {"txtclave", "txtdv", "txtdir", "txttel", "txtdir2"})
        QCOMPARE(campo(nombre)->text(), QStringLiteral("valor de ") + QLatin1String(nombre));
}

void PruebaActualizar::rucDeImpresoraNuevaSeEscribeEntero()
{
    preparaImpresora(QByteArray(), QByteArray("S1"), QByteArray());
    pulsaActualizar();

    QTest::mouseClick(campo("txtruc"), Qt::LeftButton);
    QTest::keyClicks(campo("txtruc"), QStringLiteral("155625946-2-2016-123456"));

    QCOMPARE(campo("txtruc")->text(), QStringLiteral("155625946-2-2016-123456"));
}

// A refresh without a serial leaves "Fiscalizar Equipo" enabled and still fills RUC and name; the
// five bytes the code page leaves undefined must go back to the printer as they came.
void PruebaActualizar::bytesIndefinidosVuelvenIguales()
{
    preparaImpresora(QByteArray(), QByteArray("S1"), QByteArray());
    pulsaActualizar();
    const QByteArray ruc = "8-\x81\x8D-\x8F\x90\x9D";
    const QByteArray nombre = "CAF\x90 \x81\x8D\x8F\x9D";
    preparaImpresora(ruc, QByteArray(), nombre);
    pulsaActualizar();
    for (const char *nombreCampo : {"txtdv", "txtclave", "txtdir", "txttel"})
        campo(nombreCampo)->setText(QStringLiteral("1"));
    prueba_->reloj.instantes = {QDateTime(QDate(2026, 12, 22), QTime(9, 15))};

    prueba_->pulsa("fiscaok");

    const QStringList llamadas = impresora_->funcionesLlamadas();
    const auto identidad = llamadas.indexOf("Korvelan_FI_RUCDV");
    QVERIFY(identidad >= 0);
    QCOMPARE(impresora_->llamadas[identidad].argumentos.value(0),
             ruc + QByteArray(18 - ruc.size(), ' '));
    QCOMPARE(impresora_->llamadas.last().funcion, QStringLiteral("Korvelan_FI_ProgramaClicheMFD"));
    QCOMPARE(impresora_->llamadas.last().argumentos.value(0).left(49),
             nombre + QByteArray(48 - nombre.size(), ' ') + '\n');
    QCOMPARE(prueba_->mensajes.textos().last(), QStringLiteral("Proceso finalizado"));
}

QTEST_MAIN(PruebaActualizar)
#include "tst_actualizar.moc"
