/*
 * Presses "Actualizar" in a test window whose printer is a fake with scripted answers and return
 * codes, then compares the fields, the enabled controls and the message boxes. preparaImpresora
 * sets the three answers that a refresh reads: taxpayer number, serial and header. Together they
 * decide the state: a serial with a blank taxpayer number frees the controls for fiscalization, a
 * serial with a number locks them, and no serial leaves them as they were. The last test presses
 * "Fiscalizar Equipo" to check that it reads the printer again.
 */
#include "VentanaDePrueba.h"
#include "app/CampoTexto.h"
#include "printer/Cp1252.h"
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
    void sinSerieNoCambiaNada_data();
    void sinSerieNoCambiaNada();
    void respuestaCortadaPorCero();
    void otrosCamposIntactos();
    void rucDeImpresoraNuevaSeEscribeEntero();
    void bytesIndefinidosVuelvenIguales();
    void fiscalizarLeeElEquipoDeNuevo();

private:
    CampoTexto *campo(const char *nombre) { return prueba_->control<CampoTexto>(nombre); }
    bool habilitado(const char *nombre) { return prueba_->control(nombre)->isEnabled(); }
    bool etiquetaVisible() { return !prueba_->control("Label29")->isHidden(); }
    void pulsaActualizar() { prueba_->pulsa("Button6"); }
    void preparaImpresora(const QByteArray &cgc, const QByteArray &serie, const QByteArray &cliche);

    std::unique_ptr<VentanaDePrueba> prueba_;
    // Points into the window that prueba_ owns, so it is valid from init until cleanup.
    ImpresoraFalsa *impresora_ = nullptr;
};

void PruebaActualizar::init()
{
    // iRetorno is global and would otherwise carry the last test's code into this one.
    iRetorno = 0;
    prueba_ = std::make_unique<VentanaDePrueba>();
    impresora_ = &prueba_->impresora;
}

void PruebaActualizar::cleanup()
{
    prueba_.reset();
}

// Sets the answers alone: codes put in retornos stay as they are until the test changes them or
// the window is replaced.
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

    // The 27 letters and 21 spaces fill a line of 48 columns. The next line is 16 and 32, so the
    // header holds two full lines and the start of a third.
    const QByteArray linea1 = "MINI SUPER LA ESQUINA, S.A." + QByteArray(21, ' ');
    const QByteArray cliche = linea1 + "CALLE 50, PANAMA" + QByteArray(32, ' ') + "TEL 123";
    // No taxpayer number, so the stored header is not shown: the name field stays empty for the
    // operator to fill.
    QTest::newRow("nueva con cliché guardado")
        << QByteArray() << QByteArray("KV61000000001") << cliche << QString() << "KV61000000001"
        << "" << true;
    // With a taxpayer number the name field gets the first header line, its trailing spaces
    // included, and the controls are locked.
    QTest::newRow("fiscalizada: primeras 48 del cliché")
        << QByteArray("155625946-2-2016  ") << QByteArray("KV61000000001") << cliche
        << "155625946-2-2016  "
        << "KV61000000001" << QString::fromLatin1(linea1) << false;
    QTest::newRow("serie con espacios alrededor")
        << QByteArray() << QByteArray("  KV6100  ") << QByteArray() << QString() << "KV6100"
        << "" << true;
    // Without line breaks the cut still falls at the line width. The number has 9 characters and
    // is shown padded to the 18 of its capacity.
    QTest::newRow("cliché de más de 48 sin saltos")
        << QByteArray("8-NT-1-24") << QByteArray("S1")
        << QByteArray(ImpresoraFiscal::capacidadCliche, 'X') << "8-NT-1-24         "
        << "S1" << QString(ImpresoraFiscal::anchoLinea, QLatin1Char('X')) << false;
    QTest::newRow("serie de 20 más que el campo")
        << QByteArray() << QByteArray("ABCDEFGHIJKLMNOPQRST") << QByteArray() << QString()
        << "ABCDEFGHIJKLMNOPQRST"
        << "" << true;
    // The closing zero comes after 18 spaces. It must not count as content, or a new printer would
    // pass for a fiscalized one.
    QTest::newRow("RUC en blanco con cero final")
        << QByteArray(ImpresoraFiscal::capacidadCgc, ' ') + '\0' << QByteArray("S1") << QByteArray()
        << ""
        << "S1"
        << "" << true;
    // Only codes of 32 and below are trimmed: a no-break space is a character like any other.
    QTest::newRow("serie con espacio duro y controles")
        << QByteArray() << QByteArray("\x01\xA0S1\x1F") << QByteArray() << QString()
        << QStringLiteral("\u00A0S1") << "" << true;
    // Code 0x7F lies above 32, so it survives the trimming and is by itself enough to count as a
    // serial.
    QTest::newRow("serie de solo controles")
        << QByteArray() << QByteArray("\x01\x1F \x7F") << QByteArray() << QString()
        << QStringLiteral("\x7F") << "" << true;
    QTest::newRow("RUC de controles es blanco")
        << QByteArray("\x01\x1F\t") << QByteArray("S1") << QByteArray("TIENDA") << ""
        << "S1"
        << "" << true;
    // The no-break space makes both the number and the header count as present. The header keeps
    // its leading 0x01, since it is padded but not trimmed as the serial is.
    QTest::newRow("RUC de un espacio duro cuenta")
        << QByteArray("\xA0") << QByteArray("S1") << QByteArray("\x01\xA0")
        << QStringLiteral("\u00A0").leftJustified(ImpresoraFiscal::capacidadCgc) << "S1"
        << QStringLiteral("\x01\u00A0").leftJustified(ImpresoraFiscal::anchoLinea) << false;
    // A header of nothing but codes up to 32 gives an empty name, not 48 padded columns, though
    // the number still locks the controls.
    QTest::newRow("cliché de controles es blanco")
        << QByteArray("8-1-1") << QByteArray("S1") << QByteArray("\x01\x02\x1F")
        << QStringLiteral("8-1-1").leftJustified(ImpresoraFiscal::capacidadCgc) << "S1"
        << "" << false;
    // The literal is split because C is a hexadecimal digit: unsplit, the escape would run on as
    // \xD1C.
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

    // Checks the order as well as the set of calls: a refresh makes these three reads and sends
    // nothing to the printer.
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
    // The label is judged by its visibility. It stays disabled in both states, so its enabled flag
    // tells nothing.
    QVERIFY(!habilitado("Label29"));
    QVERIFY(prueba_->control("cierrea")->isHidden());
    QVERIFY(prueba_->control("limi")->isHidden());
    QVERIFY(prueba_->mensajes.cajas.isEmpty());
}

void PruebaActualizar::lecturasFallidasSeInforman()
{
    preparaImpresora(QByteArray(), QByteArray("KV1"), QByteArray());
    // The three reads fail with answers still in place, to show that a failure code does not
    // discard the text that came with it.
    impresora_->retornos[QStringLiteral("Korvelan_FI_CGC_IE")] = 0;
    impresora_->retornos[QStringLiteral("Korvelan_FI_NumeroSerieMFD")] = -6;
    impresora_->retornos[QStringLiteral("Korvelan_FI_ClichePropietario")] = 0;

    pulsaActualizar();

    // The taxpayer-number read is never reported; the other two are, and the handler goes on.
    QCOMPARE(prueba_->mensajes.textos(),
             QStringList({"Impresora colgada o desconectada", "Error de comunicación !"}));
    // The serial's -6 has been overwritten by the header's 0, the later of the two reported reads.
    QCOMPARE(iRetorno, 0);
    // The serial is shown in spite of its -6, and with the blank taxpayer number it still enables
    // the button.
    QCOMPARE(campo("txtserial")->text(), QStringLiteral("KV1"));
    QVERIFY(habilitado("fiscaok"));
}

// Takes one window through fiscalized, new and fiscalized again, so that controls left over from
// the state before would be noticed.
void PruebaActualizar::fiscalizadaDespuesDeNuevaYAlReves()
{
    preparaImpresora(QByteArray("8-442-445"), QByteArray("S1"), QByteArray("TIENDA"));
    pulsaActualizar();
    QVERIFY(!habilitado("fiscaok"));
    QVERIFY(!etiquetaVisible());

    preparaImpresora(QByteArray(ImpresoraFiscal::capacidadCgc, ' '), QByteArray("S2"),
                     QByteArray("TIENDA"));
    pulsaActualizar();
    QVERIFY(habilitado("fiscaok"));
    QVERIFY(habilitado("txtnombre"));
    QVERIFY(habilitado("txtruc"));
    QVERIFY(etiquetaVisible());
    // The printer did answer TIENDA. The name from the first refresh must also be gone.
    QCOMPARE(campo("txtnombre")->text(), QString());

    preparaImpresora(QByteArray("8-442-445"), QByteArray("S1"), QByteArray("TIENDA"));
    pulsaActualizar();
    QVERIFY(!habilitado("fiscaok"));
    QVERIFY(!habilitado("txtnombre"));
    QVERIFY(!habilitado("txtruc"));
    QCOMPARE(campo("txtnombre")->text(),
             QStringLiteral("TIENDA").leftJustified(ImpresoraFiscal::anchoLinea));
}

void PruebaActualizar::sinSerieNoCambiaNada_data()
{
    QTest::addColumn<QByteArray>("cgcAntes");
    QTest::addColumn<QByteArray>("serieAntes"); // empty: no refresh before
    // The three rows start from the window's first state, from free controls and from locked ones,
    // because a refresh without a serial must preserve whichever it finds.
    QTest::newRow("al empezar") << QByteArray() << QByteArray();
    QTest::newRow("tras una nueva") << QByteArray() << QByteArray("S1");
    QTest::newRow("tras una fiscalizada") << QByteArray("8-442-445") << QByteArray("S1");
}

void PruebaActualizar::sinSerieNoCambiaNada()
{
    QFETCH(QByteArray, cgcAntes);
    QFETCH(QByteArray, serieAntes);
    if (!serieAntes.isEmpty()) {
        preparaImpresora(cgcAntes, serieAntes, QByteArray());
        pulsaActualizar();
    }
    // Taken just before the refresh under test, so the comparison needs no fixed idea of what each
    // starting state looks like.
    const QList<bool> estados = {habilitado("fiscaok"), habilitado("txtnombre"),
                                 habilitado("txtruc"), etiquetaVisible()};
    preparaImpresora(QByteArray(), QByteArray(), QByteArray("CABECERA VIEJA"));
    // The failure code accounts for the one box expected at the end. The empty answer is what
    // makes the serial missing.
    impresora_->retornos[QStringLiteral("Korvelan_FI_NumeroSerieMFD")] = 0;

    pulsaActualizar();

    QCOMPARE(QList<bool>({habilitado("fiscaok"), habilitado("txtnombre"), habilitado("txtruc"),
                          etiquetaVisible()}),
             estados);
    QCOMPARE(campo("txtserial")->text(), QString());
    // The header is shown as read: only a printer that waits for fiscalization clears it.
    QCOMPARE(campo("txtnombre")->text(),
             QStringLiteral("CABECERA VIEJA").leftJustified(ImpresoraFiscal::anchoLinea));
    QCOMPARE(prueba_->mensajes.textos(), QStringList({"Error de comunicación !"}));
}

void PruebaActualizar::respuestaCortadaPorCero()
{
    // The lengths are given because a QByteArray built from the bare literal would stop at the
    // first zero. For the number, 5 characters, the zero and 6 more make 12.
    preparaImpresora(QByteArray("8-1-2\0basura", 12), QByteArray("SERIE\0XYZ", 9),
                     QByteArray("NOMBRE\0resto", 12));

    pulsaActualizar();

    // The text ends at the zero and gets no padding, unlike a short answer without one, which is
    // filled up with spaces.
    QCOMPARE(campo("txtruc")->text(), QStringLiteral("8-1-2"));
    QCOMPARE(campo("txtserial")->text(), QStringLiteral("SERIE"));
    QCOMPARE(campo("txtnombre")->text(), QStringLiteral("NOMBRE"));
}

void PruebaActualizar::otrosCamposIntactos()
{
    // Each field gets a text of its own, so a value moved from one to another would show up too.
    for (const char *nombre : {"txtclave", "txtdv", "txtdir", "txttel", "txtdir2"})
        campo(nombre)->ponTexto(QStringLiteral("valor de ") + QLatin1String(nombre));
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
    // These are 23 characters, more than the 18 a printer's answer fills, so a field limited to
    // that capacity would cut the typed number.
    QTest::keyClicks(campo("txtruc"), QStringLiteral("155625946-2-2016-123456"));

    QCOMPARE(campo("txtruc")->text(), QStringLiteral("155625946-2-2016-123456"));
}

// The five bytes the code page leaves undefined reach the fields as characters that encode back
// to the very bytes the printer gave.
void PruebaActualizar::bytesIndefinidosVuelvenIguales()
{
    const QByteArray ruc = "8-\x81\x8D-\x8F\x90\x9D";
    const QByteArray nombre = "CAF\x90 \x81\x8D\x8F\x9D";
    preparaImpresora(ruc, QByteArray("S1"), nombre);

    pulsaActualizar();

    // The number has 8 bytes, so 10 spaces follow it. codifica throws on a character outside the
    // code page, so a replacement character would fail here as well.
    QCOMPARE(Cp1252::codifica(campo("txtruc")->text()),
             ruc + QByteArray(ImpresoraFiscal::capacidadCgc - ruc.size(), ' '));
    QCOMPARE(Cp1252::codifica(campo("txtnombre")->text()),
             nombre + QByteArray(ImpresoraFiscal::anchoLinea - nombre.size(), ' '));
}

// A refresh without a serial leaves "Fiscalizar Equipo" enabled from the one before; pressing it
// then reads the printer again, and the one now attached, already fiscalized, gets nothing.
void PruebaActualizar::fiscalizarLeeElEquipoDeNuevo()
{
    preparaImpresora(QByteArray(), QByteArray("S1"), QByteArray());
    pulsaActualizar();
    // This refresh finds a number but no serial, so the button stays enabled although the printer
    // now attached is fiscalized.
    preparaImpresora(QByteArray("8-\x81-1"), QByteArray(), QByteArray());
    pulsaActualizar();
    // Fills the other inputs so that the press gets as far as reading the printer. txtruc keeps
    // what the refresh showed.
    for (const char *nombreCampo : {"txtdv", "txtclave", "txtnombre", "txtdir", "txttel"})
        campo(nombreCampo)->setText(QStringLiteral("1"));
    // Forgets what the two refreshes recorded, so the checks below see the press alone.
    impresora_->llamadas.clear();
    prueba_->mensajes.cajas.clear();

    prueba_->pulsa("fiscaok");

    QCOMPARE(prueba_->mensajes.textos(),
             QStringList({QStringLiteral("La impresora conectada no informa su número de serie. "
                                         "Presione \"Actualizar\" y revise la conexión; no se "
                                         "envió nada a la impresora.")}));
    // The calls end with the serial read: no header read and no programming call follows.
    QCOMPARE(impresora_->funcionesLlamadas(),
             QStringList({"Korvelan_FI_CGC_IE", "Korvelan_FI_NumeroSerieMFD"}));
    // Only "Actualizar" shows what the printer holds.
    QCOMPARE(campo("txtruc")->text(),
             QStringLiteral("8-\u0081-1").leftJustified(ImpresoraFiscal::capacidadCgc));
    QCOMPARE(campo("txtserial")->text(), QString());
    QVERIFY(habilitado("fiscaok"));
    QVERIFY(habilitado("txtruc"));
    QVERIFY(etiquetaVisible());
}

QTEST_MAIN(PruebaActualizar)
#include "tst_actualizar.moc"
