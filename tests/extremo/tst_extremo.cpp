#include "DialogoGrabado.h"
#include "LectorPdf.h"
#include "ProgramaDePrueba.h"
#include "RespondedorModal.h"
#include "Teclado.h"
#include "app/CampoTexto.h"
#include "app/CarpetaEstado.h"
#include "app/MensajesQt.h"
#include "app/TraduccionQt.h"
#include "fiscalization/ActaFiscalizacion.h"
#include "fiscalization/FormatoFecha.h"
#include "fiscalization/RegistroArchivo.h"
#include "functions/func.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// The real windows over the real binding and the real virtual printer, in a folder of its own,
// with the real message boxes answered as an operator would.
class PruebaExtremo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nuevaImpresoraListaParaFiscalizar();
    void falloForzadoSeMuestra_data();
    void falloForzadoSeMuestra();
    void fiscalizacionCompleta();
    void actaDeLaFiscalizacion();
    void rechazarConfirmacionNoEnviaNada_data();
    void rechazarConfirmacionNoEnviaNada();
    void segundaFiscalizacionRechazada();
    void otraImpresoraSinActualizarNoRecibeNada();
    void rechazoForzadoSeDetallaAlFinal();
    void fiscalizadaQueParecioNuevaNoSeReprograma();
    void identidadSinMensajeDetieneLaSecuencia();
    void estadoSobreviveARecargar();
    void corteXImprimeEnElPapel();
    void corteXSinImpresoraNoDiceNada();
    void avisoDeEstadoFiscalizaEntera_data();
    void avisoDeEstadoFiscalizaEntera();
    void programacionCortadaSeCompleta();
    void actaDeUnaCompletacion();
    void programacionCortadaSeCompletaTrasReiniciar();
    void registroDeOtroRucNoSeUsa();
    void cortadaTrasUnPasoCadaPasoUnaVez_data();
    void cortadaTrasUnPasoCadaPasoUnaVez();
    void ultimaRespuestaPerdida();
    void registroIlegibleSeCompletaConLoEscrito();
#ifndef Q_OS_WIN
    // On Windows the button opens the maker's fixed path, not the virtual printer's ini.
    void abreElMismoIniQueLeeLaBiblioteca();
#endif

private:
    void abreVentana(ImpresoraFiscal *impresora = nullptr);
    void cierraVentana();
    void escribeIni(const QByteArray &contenido);
    QByteArray memoria() const;
    QString rutaEstado(const char *archivo) const;
    CampoTexto *campo(const char *nombre)
    {
        return ventana_->findChild<CampoTexto *>(nombre);
    }
    QPushButton *boton(QWidget *dentro, const char *nombre)
    {
        return dentro->findChild<QPushButton *>(nombre);
    }
    void pulsa(const char *nombre)
    {
        QTest::mouseClick(boton(ventana_, nombre), Qt::LeftButton);
    }
    void escribeDatos();
    // Fiscalizes with the steps after the identity refused, then gives the printer back.
    void cortaTrasIdentidad();
    QStringList registros() const;
    void conFunciones(const std::function<void()> &mientras);
    TfFuncion *fFuncion()
    {
        return &ventana_->fFuncion();
    }

    std::unique_ptr<ProgramaDePrueba> programa_;
    DialogoGrabado dialogo_;
    MensajesQt mensajes_{dialogo_};
    std::unique_ptr<RespondedorModal> operador_;
    // Borrowed from programa_, which opens and closes the window. It is valid between abreVentana
    // and cierraVentana, and a test that reopens gets a new value here.
    TfrmMenu *ventana_ = nullptr;
};

const QString finalizado = QStringLiteral("Proceso finalizado");
// A box that ends a piece of work, as Qt lays out its buttons.
const QStringList botonesConInforme = {"Aceptar", "Guardar informe…", "Mostrar detalles…"};

QStringList ordenados(QStringList textos)
{
    textos.sort();
    return textos;
}

// As main.cpp does.
void PruebaExtremo::initTestCase()
{
    instalaTraduccionQt();
}

// Runs before each test and again for each data row, so no row sees another's printer memory. The
// responder is in place before the window opens.
void PruebaExtremo::init()
{
    programa_ = std::make_unique<ProgramaDePrueba>();
    operador_ = std::make_unique<RespondedorModal>();
    abreVentana();
}

// Undoes init in reverse: the window closes while the responder and the program it came from still
// exist.
void PruebaExtremo::cleanup()
{
    cierraVentana();
    operador_.reset();
    programa_.reset();
}

void PruebaExtremo::abreVentana(ImpresoraFiscal *impresora)
{
    QVERIFY(programa_->carga());
    ventana_ = impresora ? &programa_->abre(mensajes_, *impresora) : &programa_->abre(mensajes_);
}

// Drops the borrowed pointer first, so it never refers to a window already closed.
void PruebaExtremo::cierraVentana()
{
    ventana_ = nullptr;
    programa_->cierra();
}

// The library is already loaded when tests call this; the new settings count from the next button
// press. An empty content lifts the faults forced earlier.
void PruebaExtremo::escribeIni(const QByteArray &contenido)
{
    QVERIFY(programa_->carpetas.writeIni(contenido));
}

// Only builds the path. The file may not exist, and several tests use its absence as proof that
// nothing was programmed or printed.
QString PruebaExtremo::rutaEstado(const char *archivo) const
{
    return programa_->carpetas.statePath(QLatin1String(archivo));
}

// The bytes as the printer stored them, one key=value per line. Accented letters are single
// Latin-1 bytes, so í is compared as \xED and not as UTF-8.
QByteArray PruebaExtremo::memoria() const
{
    return programa_->carpetas.memory();
}

// As a technician would: each field emptied first, then typed.
void PruebaExtremo::escribeDatos()
{
    const QList<QPair<const char *, QString>> datos = {
        {"txtclave", QStringLiteral("CLAVE-01")},
        {"txtruc", QStringLiteral("155625946-2-2016")},
        {"txtdv", QStringLiteral("00")},
        {"txtnombre", QStringLiteral("Panadería Ñandú, S.A.")},
        {"txtdir", QStringLiteral("Calle 50, Ciudad de Panamá")},
        {"txttel", QStringLiteral("507-123-4567")},
    };
    for (const auto &[nombre, texto] : datos) {
        CampoTexto *destino = campo(nombre);
        // Key events are used instead of setText so that the field's own key handling takes part.
        // Without the deletion, the new text would join whatever the last refresh left there.
        destino->selectAll();
        QTest::keyClick(destino, Qt::Key_Delete);
        teclea(destino, texto);
    }
}

// Runs mientras with the functions dialog open, then closes the dialog.
void PruebaExtremo::conFunciones(const std::function<void()> &mientras)
{
    // Queued before the click because the click does not return until the dialog closes; the timer
    // fires inside the dialog's event loop. For the same reason the captured references are still
    // alive when it runs.
    QTimer::singleShot(0, this, [&] {
        mientras();
        fFuncion()->close();
    });
    pulsa("Button5");
}

// The button starts disabled and a refresh enables it once the printer reports a serial but no
// RUC. An empty RUC is what marks the printer as new.
void PruebaExtremo::nuevaImpresoraListaParaFiscalizar()
{
    QVERIFY(!boton(ventana_, "fiscaok")->isEnabled());

    pulsa("Button6");

    QCOMPARE(campo("txtserial")->text(), QStringLiteral("KV61000000001"));
    QCOMPARE(campo("txtruc")->text(), QString());
    QCOMPARE(campo("txtnombre")->text(), QString());
    QVERIFY(boton(ventana_, "fiscaok")->isEnabled());
    QVERIFY(!ventana_->findChild<QLabel *>("Label29")->isHidden());
    QVERIFY(operador_->cajas.isEmpty());
}

void PruebaExtremo::falloForzadoSeMuestra_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("icono");
    // A [retornos] entry fixes what one library function returns. Failing just the serial read
    // gives a single box, while the rows that cut off the printer or its settings expect the same
    // box twice for one click.
    QTest::newRow("serie colgada") << QByteArray("[retornos]\nKorvelan_FI_NumeroSerieMFD = -6\n")
                                   << QStringList({"Impresora colgada o desconectada"})
                                   << "Atención" << int(QMessageBox::Information);
    QTest::newRow("desconectada") << QByteArray("[impresora]\nconectada = 0\n")
                                  << QStringList(2, QStringLiteral("Error de comunicación !"))
                                  << "Error" << int(QMessageBox::Critical);
    QTest::newRow("otro puerto") << QByteArray("[impresora]\npuerto = COM1\n")
                                 << QStringList(2, QStringLiteral(
                                                       "Error al abrir el puerto de comunicación"))
                                 << "Error" << int(QMessageBox::Critical);
    // The file exists but its section header is never closed; the window reports it with the
    // message for an ini not found.
    QTest::newRow("ini ilegible")
        << QByteArray("[impresora\n")
        << QStringList(2, QStringLiteral("Archivo KorvFI32.INI no encontrado. Verifique!"))
        << "Atención" << int(QMessageBox::Information);
}

void PruebaExtremo::falloForzadoSeMuestra()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, textos);
    QFETCH(QString, titulo);
    QFETCH(int, icono);
    escribeIni(ini);

    pulsa("Button6");

    QCOMPARE(operador_->textos(), textos);
    QCOMPARE(operador_->cajas[0].titulo, titulo);
    QCOMPARE(int(operador_->cajas[0].icono), icono);
    QCOMPARE(ordenados(operador_->cajas[0].botones), botonesConInforme);
}

void PruebaExtremo::fiscalizacionCompleta()
{
    pulsa("Button6");
    escribeDatos();
    // Button2 centres the heading lines. The name has 21 characters in a 48-column line, so 27 are
    // free: 14 go before it and 13 after. Tests that skip this button find the same lines stored
    // without padding.
    pulsa("Button2");

    pulsa("fiscaok");

    // One box confirms the data, one the date, and the last reports the end.
    const QStringList textos = operador_->textos();
    QCOMPARE(textos.size(), 3);
    // What will be written, shown before the last chance to cancel.
    const QStringList detalle = operador_->cajas[0].detalle;
    QVERIFY(detalle.contains(QStringLiteral("RUC:   155625946-2-2016")));
    QVERIFY(detalle.contains(QStringLiteral("|              Panadería Ñandú, S.A.             |")));
    QVERIFY(detalle.contains(QStringLiteral("|") +
                             QString(ImpresoraFiscal::anchoLinea, QLatin1Char(' ')) + "|"));
    // The text goes on after the question, so only its fixed beginning is compared.
    QVERIFY(textos[1].startsWith(
        QStringLiteral("Es correcta la fecha que se grabara en el equipo ?  ")));
    QCOMPARE(textos[2], finalizado);

    // The \x literals below are split where the next letter is a hex digit: "\xED" followed by "a"
    // in one literal would be read as the single escape \xEDa.
    const QByteArray guardada = memoria();
    const QByteArray vacia(ImpresoraFiscal::anchoLinea, ' ');
    for (const QByteArray &linea :
         {QByteArray("ruc=155625946-2-2016\n"), QByteArray("dv=00\n"),
          QByteArray("clave=CLAVE-01\n"), QByteArray("comprobante1=no importa\n"),
          QByteArray("comprobante2=no importa\n"), QByteArray("comprobante3=no importa\n"),
          QByteArray("moneda=B/\n"), QByteArray("alicuotas=0700,1000,1500\n"),
          QByteArray("reporte_z_automatico=no\n"), QByteArray("hora_limite_z=05\n"),
          "cliche1=" + QByteArray(14, ' ') +
              "Panader\xED"
              "a \xD1"
              "and\xFA, S.A." +
              QByteArray(13, ' ') + "\n",
          "cliche2=" + QByteArray(11, ' ') + "Calle 50, Ciudad de Panam\xE1" + QByteArray(11, ' ') +
              "\n",
          "cliche3=" + QByteArray(18, ' ') + "507-123-4567" + QByteArray(18, ' ') + "\n",
          "cliche4=" + vacia + "\n"})
        QVERIFY2(guardada.contains(linea), linea.constData());

    pulsa("Button6");

    // The RUC read back is padded to 18 characters: 16 of its own and two spaces. The memory file
    // holds it unpadded.
    QCOMPARE(campo("txtruc")->text(), QStringLiteral("155625946-2-2016  "));
    QCOMPARE(campo("txtnombre")->text(), QString(14, QLatin1Char(' ')) +
                                             QStringLiteral("Panadería Ñandú, S.A.") +
                                             QString(13, QLatin1Char(' ')));
    QVERIFY(!boton(ventana_, "fiscaok")->isEnabled());
    QVERIFY(!campo("txtnombre")->isEnabled());
    QVERIFY(!campo("txtruc")->isEnabled());
    QVERIFY(ventana_->findChild<QLabel *>("Label29")->isHidden());
    // Still the three boxes of the run: reading a fiscalized printer raises none.
    QCOMPARE(operador_->cajas.size(), 3);
}

// "Guardar acta…" writes one US Letter page that a PDF reader finds the programming in, as the
// printer got it, and never the key.
void PruebaExtremo::actaDeLaFiscalizacion()
{
    QTemporaryDir carpeta;
    dialogo_.ruta = carpeta.filePath(QStringLiteral("acta.pdf"));
    operador_->guion = {QStringLiteral("Aceptar"), QStringLiteral("Aceptar"),
                        QStringLiteral("Guardar acta…"), QStringLiteral("Aceptar")};
    pulsa("Button6");
    escribeDatos();
    pulsa("Button2");
    const QDateTime antes = QDateTime::currentDateTime();

    pulsa("fiscaok");

    const QDateTime despues = QDateTime::currentDateTime();
    QCOMPARE(operador_->textos(),
             QStringList({operador_->textos()[0], operador_->textos()[1], finalizado, finalizado}));
    QVERIFY(operador_->cajas[2].botones.contains(QStringLiteral("Guardar acta…")));
    QCOMPARE(dialogo_.propuestas.size(), 1);
    const QString propuesta = QFileInfo(dialogo_.propuestas[0]).fileName();
    QVERIFY2(QRegularExpression(QStringLiteral("^acta-KV61000000001-%1-\\d{6}\\.pdf$")
                                    .arg(despues.toString(QStringLiteral("yyyyMMdd"))))
                 .match(propuesta)
                 .hasMatch(),
             qPrintable(propuesta));
    QFile archivo(dialogo_.ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    PdfLeido pdf;
    QVERIFY(pdf.lee(archivo.readAll()));

    QCOMPARE(pdf.paginas, 1);
    QCOMPARE(pdf.tamano, QSizeF(612, 792));
    QCOMPARE(pdf.sinIncrustar, QStringList());
    const QString vacia(ImpresoraFiscal::anchoLinea, u' ');
    for (const QString &buscado :
         {QStringLiteral("155625946-2-2016"), QStringLiteral("Panadería Ñandú, S.A."),
          QStringLiteral("KV61000000001"), QStringLiteral("0700 (7,00 %)"),
          QStringLiteral("1000 (10,00 %)"), QStringLiteral("1500 (15,00 %)"),
          QStringLiteral("|              Panadería Ñandú, S.A.             |"),
          QStringLiteral("|           Calle 50, Ciudad de Panamá           |"),
          QStringLiteral("|                  507-123-4567                  |"),
          u'|' + vacia + u'|'})
        QVERIFY2(pdf.texto.contains(buscado), qPrintable(buscado));
    QVERIFY(!pdf.texto.contains(QStringLiteral("CLAVE-01")));
    // The instant the clock step sent, in both its forms.
    const QRegularExpressionMatch fecha =
        QRegularExpression(QStringLiteral("(\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d) "
                                          "\\(enviadas como (\\d{12})\\)"))
            .match(pdf.texto);
    QVERIFY2(fecha.hasMatch(), qPrintable(pdf.texto));
    const QByteArray enviada = fecha.captured(2).toLatin1();
    QCOMPARE(fecha.captured(1), fechaHoraLegible(enviada));
    const QDateTime enviado =
        QDateTime::fromString(fecha.captured(2), QStringLiteral("ddMMyyHHmmss")).addYears(100);
    QVERIFY(enviado >= antes.addMSecs(-antes.time().msec()) && enviado <= despues);
    QCOMPARE(fechaParaImpresora(enviado), enviada);
}

// Each list answers the boxes in order, and cajas is the count at which the run must stop:
// refusing the data leaves one box, accepting them and refusing the date leaves two.
void PruebaExtremo::rechazarConfirmacionNoEnviaNada_data()
{
    QTest::addColumn<QStringList>("respuestas");
    QTest::addColumn<int>("cajas");
    QTest::newRow("Cancelar los datos") << QStringList({"Cancelar"}) << 1;
    QTest::newRow("Esc en los datos") << QStringList({"<Esc>"}) << 1;
    QTest::newRow("cerrar la fecha") << QStringList({"Aceptar", "<Cerrar>"}) << 2;
    QTest::newRow("Esc en la fecha") << QStringList({"Aceptar", "<Esc>"}) << 2;
}

void PruebaExtremo::rechazarConfirmacionNoEnviaNada()
{
    QFETCH(QStringList, respuestas);
    QFETCH(int, cajas);
    pulsa("Button6");
    escribeDatos();
    operador_->guion = respuestas;

    pulsa("fiscaok");

    QCOMPARE(operador_->cajas.size(), cajas);
    // The refresh had already read the printer, so this also shows that reading alone does not
    // create the memory file.
    QVERIFY(!QFile::exists(rutaEstado("memoria.txt")));
    QVERIFY(boton(ventana_, "fiscaok")->isEnabled());
}

void PruebaExtremo::segundaFiscalizacionRechazada()
{
    pulsa("Button6");
    escribeDatos();
    pulsa("fiscaok");
    const QByteArray primera = memoria();
    QVERIFY(primera.contains("ruc=155625946-2-2016\n"));

    // Without a refresh in between the button stays enabled, as the first run left it; the
    // printer read anew refuses before anything is sent, its clock included.
    campo("txtruc")->setText(QStringLiteral("8-442-445"));
    pulsa("fiscaok");

    // Skips the three boxes of the first run. The single one left shows that the refusal comes
    // before any confirmation is asked.
    QCOMPARE(operador_->textos().mid(3),
             QStringList({"Esta impresora ya tiene grabado el RUC 155625946-2-2016: no se puede "
                          "fiscalizar de nuevo. No se envió nada a la impresora."}));
    QCOMPARE(operador_->cajas.last().titulo, QStringLiteral("Importante"));
    QCOMPARE(memoria(), primera);
}

// The next printer plugged in without "Actualizar": the window still shows the last one's serial.
void PruebaExtremo::otraImpresoraSinActualizarNoRecibeNada()
{
    pulsa("Button6");
    escribeDatos();
    // Swaps the printer under an open window: the fields keep the serial ending in 1 while the
    // next read gives the one ending in 2.
    escribeIni("[impresora]\nserial = KV61000000002\n");

    pulsa("fiscaok");

    QCOMPARE(operador_->textos(),
             QStringList({"La impresora conectada tiene la serie KV61000000002, no la "
                          "KV61000000001 que muestra la ventana. Presione \"Actualizar\" y "
                          "revise los datos; no se envió nada a la impresora."}));
    QVERIFY(!QFile::exists(rutaEstado("memoria.txt")));
}

void PruebaExtremo::rechazoForzadoSeDetallaAlFinal()
{
    escribeIni("[retornos]\nKorvelan_FI_ProgramaAlicuota = -3\n");
    pulsa("Button6");
    escribeDatos();

    pulsa("fiscaok");

    QCOMPARE(operador_->textos().size(), 3);
    const RespondedorModal::Caja &ultima = operador_->cajas.last();
    QCOMPARE(ultima.texto, finalizado);
    QCOMPARE(ultima.titulo, QStringLiteral("Información"));
    // No act: the printer refused what it would say.
    QCOMPARE(ordenados(ultima.botones), botonesConInforme);
    QCOMPARE(ultima.detalle, QStringList({"Alícuota 0700  código -3: Alicuota no programada !",
                                          "Alícuota 1000  código -3: Alicuota no programada !",
                                          "Alícuota 1500  código -3: Alicuota no programada !"}));
    QVERIFY(memoria().contains("ruc=155625946-2-2016\n"));
}

// A failing taxpayer-number read makes a fiscalized printer look new; fiscalizing it again with
// another taxpayer's data must not touch it, not even its clock.
void PruebaExtremo::fiscalizadaQueParecioNuevaNoSeReprograma()
{
    pulsa("Button6");
    escribeDatos();
    pulsa("Button2");
    pulsa("fiscaok");
    const QByteArray primera = memoria();
    QVERIFY(primera.contains("ruc=155625946-2-2016\n"));
    escribeIni("[retornos]\nKorvelan_FI_CGC_IE = -1\n");
    pulsa("Button6");
    QVERIFY(boton(ventana_, "fiscaok")->isEnabled());
    // The refresh with a failing read may have raised boxes of its own, so the count is taken here
    // and the later check looks past them.
    const qsizetype antes = operador_->cajas.size();

    // The first element names std::pair so that the list's type can be deduced; the bare braces
    // after it then convert to that type.
    for (const auto &[nombre, texto] : {std::pair{"txtruc", "8-442-445"},
                                        {"txtdv", "12"},
                                        {"txtnombre", "OTRO DUEÑO"},
                                        {"txtdir", "OTRA CALLE"},
                                        {"txttel", "000-0000"},
                                        {"txtdir2", "OTRA LINEA"}}) {
        campo(nombre)->selectAll();
        QTest::keyClick(campo(nombre), Qt::Key_Delete);
        teclea(campo(nombre), QString::fromUtf8(texto));
    }
    pulsa("fiscaok");

    QCOMPARE(operador_->textos().mid(antes),
             QStringList({"No se pudo leer el RUC grabado en la impresora (código -1: Error de "
                          "ejecución en la función. Verifique!). No se envió nada a la "
                          "impresora."}));
    QCOMPARE(operador_->cajas.last().titulo, QStringLiteral("Importante"));
    QCOMPARE(memoria(), primera);
}

// The printer never took its identity: nothing of the taxpayer's is programmed after it.
void PruebaExtremo::identidadSinMensajeDetieneLaSecuencia()
{
    escribeIni("[retornos]\nKorvelan_FI_RUCDV = -9\n");
    pulsa("Button6");
    escribeDatos();
    pulsa("Button2");

    pulsa("fiscaok");

    QCOMPARE(operador_->textos().mid(2), QStringList({"Error al fiscalizar equipo", finalizado}));
    const QStringList detalle = operador_->cajas.last().detalle;
    QCOMPARE(detalle.size(), 11);
    QCOMPARE(detalle[0], QStringLiteral("RUC, DV y clave").leftJustified(38) + "código -9");
    // Only the clock was set: every other key of the fiscal memory stays empty.
    const QByteArray guardada = memoria();
    for (const char *vacia :
         {"\nruc=\n", "\ncomprobante1=\n", "\nmoneda=\n", "\nalicuotas=\n", "\ncliche1=\n"})
        QVERIFY2(guardada.contains(vacia), vacia);
}

void PruebaExtremo::estadoSobreviveARecargar()
{
    pulsa("Button6");
    escribeDatos();
    pulsa("fiscaok");
    cierraVentana();

    // The new window has had nothing typed into it, so the RUC checked below can come only from
    // the printer's saved state.
    abreVentana();
    pulsa("Button6");

    QCOMPARE(campo("txtruc")->text(), QStringLiteral("155625946-2-2016  "));
    QVERIFY(!boton(ventana_, "fiscaok")->isEnabled());
}

void PruebaExtremo::corteXImprimeEnElPapel()
{
    pulsa("Button6");
    escribeDatos();
    pulsa("fiscaok");
    const qsizetype cajas = operador_->cajas.size();

    conFunciones([this] { QTest::mouseClick(boton(fFuncion(), "Button1"), Qt::LeftButton); });

    QFile papel(rutaEstado("papel.txt"));
    QVERIFY(papel.open(QIODevice::ReadOnly));
    const QByteArray impreso = papel.readAll();
    QVERIFY(impreso.contains("155625946-2-2016"));
    QVERIFY(impreso.contains("KV61000000001"));
    QVERIFY(impreso.contains("Panader\xED"
                             "a"));
    QCOMPARE(operador_->cajas.size(), cajas);
}

void PruebaExtremo::corteXSinImpresoraNoDiceNada()
{
    escribeIni("[impresora]\nconectada = 0\n");
    bool abierto = false;

    conFunciones([&] {
        QTest::mouseClick(boton(fFuncion(), "Button1"), Qt::LeftButton);
        // Read inside the callback, because conFunciones closes the dialog as soon as it returns.
        abierto = fFuncion()->isVisible();
    });

    QVERIFY(abierto);
    QVERIFY(operador_->cajas.isEmpty());
    QVERIFY(!QFile::exists(rutaEstado("papel.txt")));
}

// The records, without the lock files beside them.
QStringList PruebaExtremo::registros() const
{
    QStringList archivos = QDir(carpetaEstado()).entryList(QDir::Files | QDir::Hidden);
    archivos.removeIf([](const QString &archivo) { return archivo.endsWith(".lock"); });
    return archivos;
}

namespace {

// The library, each write written down with its arguments; told to, it ends the program's run at
// a programming's step, before the library gets it, as a kill right after the step before would.
class ImpresoraCortada : public ImpresoraFiscal
{
public:
    // Over the library the program has loaded, anew at each start.
    explicit ImpresoraCortada(ProgramaDePrueba &programa) : programa_(programa) {}

    QStringList escrituras;
    int cortaEnEscritura = 0; // counted from 1; 0 for never

    int Korvelan_FI_CGC_IE(BufferTexto &cgc, BufferTexto &ie) override
    {
        return biblioteca().Korvelan_FI_CGC_IE(cgc, ie);
    }
    int Korvelan_FI_NumeroSerieMFD(BufferTexto &serie) override
    {
        return biblioteca().Korvelan_FI_NumeroSerieMFD(serie);
    }
    int Korvelan_FI_ClichePropietario(BufferTexto &cliche) override
    {
        return biblioteca().Korvelan_FI_ClichePropietario(cliche);
    }
    int Korvelan_FI_FechaHora(const QByteArray &fechaHora, int indicador) override
    {
        escribe("FechaHora");
        return biblioteca().Korvelan_FI_FechaHora(fechaHora, indicador);
    }
    int Korvelan_FI_RUCDV(const QByteArray &ruc, const QByteArray &dv,
                          const QByteArray &clave) override
    {
        escribe("RUCDV " + ruc);
        return biblioteca().Korvelan_FI_RUCDV(ruc, dv, clave);
    }
    int Korvelan_FI_ProgramaDescripcionCompNoFiscal(int numero,
                                                    const QByteArray &descripcion) override
    {
        escribe("CompNoFiscal " + QByteArray::number(numero));
        return biblioteca().Korvelan_FI_ProgramaDescripcionCompNoFiscal(numero, descripcion);
    }
    int Korvelan_FI_CambiaSimboloMoneda(const QByteArray &simbolo) override
    {
        escribe("Moneda " + simbolo);
        return biblioteca().Korvelan_FI_CambiaSimboloMoneda(simbolo);
    }
    int Korvelan_FI_ProgramaAlicuota(const QByteArray &alicuota, int indicador) override
    {
        escribe("Alicuota " + alicuota);
        return biblioteca().Korvelan_FI_ProgramaAlicuota(alicuota, indicador);
    }
    int Korvelan_FI_ActivaDesactivaReporteZAutomatico(int indicador) override
    {
        escribe("ReporteZ");
        return biblioteca().Korvelan_FI_ActivaDesactivaReporteZAutomatico(indicador);
    }
    int Korvelan_FI_HoraLimiteReporteZ(const QByteArray &hora) override
    {
        escribe("HoraLimite " + hora);
        return biblioteca().Korvelan_FI_HoraLimiteReporteZ(hora);
    }
    int Korvelan_FI_ProgramaClicheMFD(const QByteArray &cliche) override
    {
        escribe("Cliche");
        return biblioteca().Korvelan_FI_ProgramaClicheMFD(cliche);
    }
    int Korvelan_FI_LecturaX() override { return biblioteca().Korvelan_FI_LecturaX(); }

private:
    void escribe(const QByteArray &llamada)
    {
        if (escrituras.size() + 1 == cortaEnEscritura)
            throw std::runtime_error("corte");
        escrituras << QString::fromLatin1(llamada);
    }

    ImpresoraFiscal &biblioteca() { return *programa_.biblioteca; }

    ProgramaDePrueba &programa_;
};

// The fiscal memory without the clock's offset, which depends on the second of the run, nor the
// checksum, which covers it.
QByteArray sinReloj(const QByteArray &memoria)
{
    QList<QByteArray> lineas = memoria.split('\n');
    lineas.removeIf([](const QByteArray &linea) {
        return linea.startsWith("desfase_reloj=") || linea.startsWith("crc32=");
    });
    return lineas.join('\n');
}

} // namespace

// What the steps after the identity store. The heading has no padding because the tests using this
// list do not press Button2; the closing newline would expose any trailing spaces.
const QByteArray tasasYEncabezado[] = {
    "alicuotas=0700,1000,1500\n",
    "moneda=B/\n",
    "comprobante3=no importa\n",
    "hora_limite_z=05\n",
    "cliche1=Panader\xED"
    "a \xD1"
    "and\xFA, S.A.\n",
    "cliche3=507-123-4567\n",
};

void PruebaExtremo::avisoDeEstadoFiscalizaEntera_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("avisoAlConfirmar");
    QTest::addColumn<QString>("lineaFinal");
    QTest::newRow("poco papel")
        << QByteArray("[impresora]\npoco_papel = 1\n") << true
        << QStringLiteral(
               "Encabezado                            código -27: Aviso de estado, revise el "
               "papel y la tapa");
    QTest::newRow("la respuesta de la identidad perdida")
        << QByteArray("[retornos_tras_hacer]\nKorvelan_FI_RUCDV = 0\n") << false
        << QStringLiteral("RUC, DV y clave  código 0: Error de comunicación !, pero la impresora "
                          "guarda el RUC enviado");
}

// The printer did the work; its answers only warned.
void PruebaExtremo::avisoDeEstadoFiscalizaEntera()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, avisoAlConfirmar);
    QFETCH(QString, lineaFinal);
    escribeIni(ini);
    pulsa("Button6");
    escribeDatos();

    pulsa("fiscaok");

    const QString aviso = QStringLiteral("La impresora respondió con un aviso de estado (código "
                                         "-27): revise el papel y la tapa antes de seguir.");
    // First, whether the box wraps it or not.
    QCOMPARE(operador_->cajas[0].detalle.join(u' ').simplified().startsWith(aviso),
             avisoAlConfirmar);
    QCOMPARE(operador_->textos().last(), finalizado);
    QVERIFY2(operador_->cajas.last().detalle.contains(lineaFinal),
             qPrintable(operador_->cajas.last().detalle.join(u'\n')));
    const QByteArray guardada = memoria();
    QVERIFY(guardada.contains("ruc=155625946-2-2016\n"));
    for (const QByteArray &linea : tasasYEncabezado)
        QVERIFY2(guardada.contains(linea), linea.constData());
    QVERIFY(registros().isEmpty());
}

void PruebaExtremo::cortaTrasIdentidad()
{
    // These calls return 0 without doing anything, so the RUC is stored while the rates stay
    // empty, and one record of the unfinished run remains.
    escribeIni("[retornos]\nKorvelan_FI_ProgramaDescripcionCompNoFiscal = 0\n"
               "Korvelan_FI_CambiaSimboloMoneda = 0\nKorvelan_FI_ProgramaAlicuota = 0\n"
               "Korvelan_FI_HoraLimiteReporteZ = 0\nKorvelan_FI_ProgramaClicheMFD = 0\n");
    pulsa("Button6");
    escribeDatos();
    pulsa("fiscaok");
    QVERIFY(memoria().contains("ruc=155625946-2-2016\n"));
    QVERIFY(memoria().contains("\nalicuotas=\n"));
    QCOMPARE(registros().size(), 1);
    // Lifts the forced codes, then forgets the boxes so that callers can count theirs from zero.
    // The window is not refreshed.
    escribeIni(QByteArray());
    operador_->cajas.clear();
}

const QString ofrecerCompletar = QStringLiteral(
    "La programación de la impresora KV-6100 RSTG, serie KV61000000001, quedó sin terminar: ya "
    "guarda el RUC 155625946-2-2016. ¿Desea completarla? No se envían de nuevo la fecha y hora, "
    "el RUC, DV y clave ni los pasos que la impresora ya guarda; se envía lo siguiente.");

void PruebaExtremo::programacionCortadaSeCompleta()
{
    cortaTrasIdentidad();

    pulsa("fiscaok");

    // Two boxes instead of three: the clock is not sent again, so there is no date to confirm.
    QCOMPARE(operador_->textos(), QStringList({ofrecerCompletar, finalizado}));
    QCOMPARE(operador_->cajas[0].titulo, QStringLiteral("Confirmación"));
    QCOMPARE(operador_->cajas[0].botones, QStringList({"Aceptar", "Cancelar"}));
    const QByteArray guardada = memoria();
    for (const QByteArray &linea : tasasYEncabezado)
        QVERIFY2(guardada.contains(linea), linea.constData());
    QVERIFY(registros().isEmpty());
}

// The act of a completion marks the steps the printer had answered before the cut, and gives the
// DV, which it does not send, as the printer holds it.
void PruebaExtremo::actaDeUnaCompletacion()
{
    cortaTrasIdentidad();
    QTemporaryDir carpeta;
    dialogo_.ruta = carpeta.filePath(QStringLiteral("acta.pdf"));
    operador_->guion = {QStringLiteral("Aceptar"), QStringLiteral("Guardar acta…"),
                        QStringLiteral("Aceptar")};

    pulsa("fiscaok");

    QCOMPARE(operador_->textos(), QStringList({ofrecerCompletar, finalizado, finalizado}));
    QFile archivo(dialogo_.ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    PdfLeido pdf;
    QVERIFY(pdf.lee(archivo.readAll()));
    QCOMPARE(pdf.paginas, 1);
    const QStringList lineas = pdf.texto.split(u'\n');
    const QStringList antes = {"Fecha y hora", "RUC, DV y clave", "Cierre Z automático no"};
    for (const char *paso :
         {"Fecha y hora", "RUC, DV y clave", "Comprobante no fiscal 1", "Símbolo de moneda B/",
          "Alícuota 1500", "Cierre Z automático no", "Límite de horas 05", "Encabezado"}) {
        const QRegularExpression fila(
            QStringLiteral("^\\s*(\\*?)\\s*\\d+\\.\\s*%1\\s")
                .arg(QRegularExpression::escape(QString::fromUtf8(paso))));
        const QStringList filas = lineas.filter(fila);
        QVERIFY2(filas.size() == 1, paso);
        QCOMPARE(fila.match(filas[0]).captured(1) == u"*", antes.contains(QString::fromUtf8(paso)));
    }
    QVERIFY(pdf.texto.contains(QStringLiteral("Respondido antes del corte")));
    QVERIFY(QRegularExpression(QStringLiteral("\\bDV\\s+00\\b")).match(pdf.texto).hasMatch());
    // The clock the cut run sent, as its record kept it.
    QVERIFY(
        QRegularExpression(QStringLiteral("enviadas como \\d{12}\\)")).match(pdf.texto).hasMatch());
    QVERIFY(!pdf.texto.contains(QStringLiteral("CLAVE-01")));
}

// The program killed after the identity is like a window closed: the record it left offers the
// rest to the next one.
void PruebaExtremo::programacionCortadaSeCompletaTrasReiniciar()
{
    cortaTrasIdentidad();
    cierraVentana();
    abreVentana();

    pulsa("Button6");

    QCOMPARE(operador_->textos(),
             QStringList({"La programación de esta impresora se cortó después de grabar el RUC y "
                          "puede terminarse. La ventana muestra los datos de esa programación: "
                          "presione «Fiscalizar Equipo» para completarla."}));
    QCOMPARE(operador_->cajas[0].titulo, QStringLiteral("Información"));
    QCOMPARE(ventana_->findChild<QStatusBar *>("StatusBar1")->currentMessage(),
             QStringLiteral("Programación cortada (datos fijos): presione «Fiscalizar Equipo» "
                            "para completarla"));
    QCOMPARE(campo("txtruc")->text(), QStringLiteral("155625946-2-2016"));
    QCOMPARE(campo("txtnombre")->text(), QStringLiteral("Panadería Ñandú, S.A."));
    QCOMPARE(campo("txttel")->text(), QStringLiteral("507-123-4567"));
    QVERIFY(boton(ventana_, "fiscaok")->isEnabled());
    QVERIFY(!campo("txtruc")->isEnabled());
    // What the completion sends is what the fields show: typing or pasting changes neither.
    campo("txttel")->setFocus();
    teclea(campo("txttel"), QStringLiteral("9"));
    QApplication::clipboard()->setText(QStringLiteral("OTRA CALLE"));
    QTest::keyClick(campo("txttel"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(campo("txttel")->text(), QStringLiteral("507-123-4567"));

    pulsa("fiscaok");

    QCOMPARE(operador_->textos().mid(1), QStringList({ofrecerCompletar, finalizado}));
    const QByteArray guardada = memoria();
    for (const QByteArray &linea : tasasYEncabezado)
        QVERIFY2(guardada.contains(linea), linea.constData());
    pulsa("Button6");
    QVERIFY(!boton(ventana_, "fiscaok")->isEnabled());
    QCOMPARE(operador_->cajas.size(), 3);
}

void PruebaExtremo::registroDeOtroRucNoSeUsa()
{
    pulsa("Button6");
    escribeDatos();
    pulsa("fiscaok");
    ProgramacionPendiente otro;
    otro.serie = QStringLiteral("KV61000000001");
    otro.ruc = "8-442-445";
    otro.nombre = "OTRO DUE\xD1O";
    otro.direccion = "CALLE 1";
    otro.telefonos = "507-000-0000";
    otro.horaLimite = "05";
    QVERIFY(RegistroArchivo(carpetaEstado()).guarda(otro));
    operador_->cajas.clear();

    pulsa("Button6");

    QVERIFY(operador_->cajas.isEmpty());
    QVERIFY(!boton(ventana_, "fiscaok")->isEnabled());
    QCOMPARE(campo("txtruc")->text(), QStringLiteral("155625946-2-2016  "));
    QCOMPARE(registros().size(), 1);
}

void PruebaExtremo::cortadaTrasUnPasoCadaPasoUnaVez_data()
{
    QTest::addColumn<int>("paso");
    for (int paso = 3; paso <= 11; ++paso)
        QTest::addRow("tras el paso %d", paso) << paso;
}

// Cut right after any step after the identity, then restarted and completed: every step reached
// the library once, in the sequence's order, and the fiscal memory is an uninterrupted run's.
void PruebaExtremo::cortadaTrasUnPasoCadaPasoUnaVez()
{
    QFETCH(int, paso);
    cierraVentana();
    ImpresoraCortada entera(*programa_);
    abreVentana(&entera);
    pulsa("Button6");
    escribeDatos();
    pulsa("fiscaok");
    const QByteArray sinCorte = memoria();
    QVERIFY(QFile::remove(rutaEstado("memoria.txt")));
    cierraVentana();

    ImpresoraCortada cortada(*programa_);
    cortada.cortaEnEscritura = paso + 1;
    abreVentana(&cortada);
    pulsa("Button6");
    escribeDatos();
    pulsa("fiscaok");
    QCOMPARE(cortada.escrituras, entera.escrituras.mid(0, paso));
    QCOMPARE(registros().size(), 1);
    cierraVentana();
    cortada.cortaEnEscritura = 0;
    abreVentana(&cortada);
    operador_->cajas.clear();

    pulsa("Button6");
    pulsa("fiscaok");

    QCOMPARE(operador_->textos().mid(1), QStringList({ofrecerCompletar, finalizado}));
    QCOMPARE(cortada.escrituras, entera.escrituras);
    QCOMPARE(sinReloj(memoria()), sinReloj(sinCorte));
    QVERIFY(registros().isEmpty());
}

// The header stored, its answer lost: the restart finds it on the printer and offers nothing.
void PruebaExtremo::ultimaRespuestaPerdida()
{
    escribeIni("[retornos_tras_hacer]\nKorvelan_FI_ProgramaClicheMFD = 0\n");
    pulsa("Button6");
    escribeDatos();
    pulsa("fiscaok");
    QCOMPARE(registros().size(), 1);
    escribeIni(QByteArray());
    cierraVentana();
    abreVentana();
    operador_->cajas.clear();

    pulsa("Button6");

    QVERIFY(operador_->cajas.isEmpty());
    QCOMPARE(ventana_->findChild<QStatusBar *>("StatusBar1")->currentMessage(),
             QStringLiteral("La programación de esta impresora ya había terminado: la impresora "
                            "guarda su encabezado. Se borró su registro; no queda nada que "
                            "enviar."));
    QVERIFY(registros().isEmpty());
    QVERIFY(!boton(ventana_, "fiscaok")->isEnabled());
}

// A record spoilt after the cut: one box names it, nothing of it is sent, and the data typed
// again complete the programming.
void PruebaExtremo::registroIlegibleSeCompletaConLoEscrito()
{
    cortaTrasIdentidad();
    const QString archivo = QDir(carpetaEstado()).filePath(registros().value(0));
    QVERIFY(PrinterFolders::write(archivo, "no es un registro\n"));
    cierraVentana();
    abreVentana();

    pulsa("Button6");

    QCOMPARE(operador_->cajas.size(), 1);
    const QString aviso = operador_->cajas[0].texto;
    QVERIFY2(aviso.contains(QDir::toNativeSeparators(archivo)), qPrintable(aviso));
    QVERIFY2(aviso.endsWith("Hasta entonces no se envía nada a la impresora."), qPrintable(aviso));
    QVERIFY(boton(ventana_, "fiscaok")->isEnabled());
    escribeDatos();
    pulsa("fiscaok");
    QCOMPARE(operador_->textos().mid(1), QStringList({ofrecerCompletar, finalizado}));
    const QByteArray guardada = memoria();
    for (const QByteArray &linea : tasasYEncabezado)
        QVERIFY2(guardada.contains(linea), linea.constData());
    QVERIFY(registros().isEmpty());
}

#ifndef Q_OS_WIN
void PruebaExtremo::abreElMismoIniQueLeeLaBiblioteca()
{
    pulsa("Button7");
    QCOMPARE(programa_->abridor.rutas.size(), 1);
    QVERIFY(!QFile::exists(
        programa_->abridor.rutas[0])); // no call has been made: nothing of its own shown
    QVERIFY(operador_->cajas.isEmpty());

    // What is written into the file opened is what the printer then obeys.
    pulsa("Button6");
    QVERIFY(QFile::exists(programa_->abridor.rutas[0]));
    QFile ini(programa_->abridor.rutas[0]);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[impresora]\nserial = OTRA-SERIE\n");
    ini.close();
    pulsa("Button6");
    QCOMPARE(campo("txtserial")->text(), QStringLiteral("OTRA-SERIE"));
}
#endif

// Supplies main with an application object. The .moc is included after it because the Q_OBJECT
// class is defined in this source and not in a header.
QTEST_MAIN(PruebaExtremo)
#include "tst_extremo.moc"
