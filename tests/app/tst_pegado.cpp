#include "MensajesGrabados.h"
#include "ProgramaDePrueba.h"
#include "Teclado.h"
#include "VentanaDePrueba.h"
#include "app/CampoTexto.h"

#include <QApplication>
#include <QClipboard>
#include <QStatusBar>
#include <QTest>

// What the operator pastes or types reaches the printer as the letters it spells, with nothing
// invisible in it, and the status bar says what was left out.
class PruebaPegado : public QObject
{
    Q_OBJECT

private slots:
    void avisaLoOmitido_data();
    void avisaLoOmitido();
    void elAvisoDuraHastaLaSiguienteEdicion();
    void otroCampoNoQuitaElAviso();
    void llegaALaImpresoraComoSeLee();
};

namespace {

const QString ninguno;
const QString uno = QStringLiteral("Se omitió 1 carácter que la impresora no puede imprimir");

QString varios(const char *cantidad)
{
    return QStringLiteral("Se omitieron %1 caracteres que la impresora no puede imprimir")
        .arg(QLatin1String(cantidad));
}

void pega(CampoTexto *campo, const QString &texto)
{
    QApplication::clipboard()->setText(texto);
    // The clipboard is filled and the field focused before the key is sent, as Ctrl+V pastes what
    // is there at that moment.
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
}

QString estado(QWidget &ventana)
{
    return ventana.findChild<QStatusBar *>("StatusBar1")->currentMessage();
}

} // namespace

void PruebaPegado::avisaLoOmitido_data()
{
    QTest::addColumn<QByteArray>("campo");
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<bool>("tecleado");
    QTest::addColumn<QString>("aviso");
    const QByteArray direccion = "txtdir";
    QTest::newRow("pegado limpio") << direccion << "Calle 50" << false << ninguno;
    QTest::newRow("acentos descompuestos")
        << direccion << "JOSE\u0301 PEN\u0303A" << false << ninguno;
    QTest::newRow("separación entre palabras")
        << direccion << "CALLE\u00A050\tPANAMÁ" << false << ninguno;
    QTest::newRow("un invisible") << direccion << "155625946\u00AD-2-2016" << false << uno;
    QTest::newRow("dos invisibles")
        << direccion << "\u00A0155625946\u00AD-2-2016" << false << varios("2");
    QTest::newRow("emoji y escritura de derecha a izquierda")
        << direccion << "Caf\u00E9 🙂 \u05E9\u05DC\u05D5\u05DD" << false << varios("5");
    QTest::newRow("mil invisibles")
        << direccion << QString(1000, u'中') << false << varios("1.000");
    QTest::newRow("tecla de otra página") << direccion << "中" << true << uno;
    QTest::newRow("tecla admitida") << direccion << "ñ" << true << ninguno;
    QTest::newRow("pegado de diez mil")
        << direccion << QString(10000, u'x') << false
        << "Se omitieron 9.952 caracteres: el campo admite hasta 48";
    QTest::newRow("uno de más") << direccion << QString(49, u'x') << false
                                << "Se omitió 1 carácter: el campo admite hasta 48";
    QTest::newRow("tecla en el campo lleno")
        << QByteArray("txtdv") << "123" << true << "Se omitió 1 carácter: el campo admite hasta 2";
    QTest::newRow("invisibles y de más")
        << QByteArray("txtruc") << "\u00AD" + QString(1234, u'8') << false
        << "Se omitió 1 carácter que la impresora no puede imprimir. Se omitieron 1.209 "
           "caracteres: el campo admite hasta 25";
}

void PruebaPegado::avisaLoOmitido()
{
    QFETCH(QByteArray, campo);
    QFETCH(QString, pegado);
    QFETCH(bool, tecleado);
    QFETCH(QString, aviso);
    VentanaDePrueba prueba;
    auto *destino = prueba.control<CampoTexto>(campo.constData());

    if (tecleado)
        teclea(destino, pegado);
    else
        pega(destino, pegado);

    QCOMPARE(estado(prueba.ventana), aviso);
}

void PruebaPegado::elAvisoDuraHastaLaSiguienteEdicion()
{
    VentanaDePrueba prueba;
    auto *direccion = prueba.control<CampoTexto>("txtdir");
    auto *clave = prueba.control<CampoTexto>("txtclave");

    pega(direccion, QStringLiteral("Calle\u00AD50 🙂"));
    QCOMPARE(estado(prueba.ventana), varios("2"));
    // Moving about and the program's own text are no edits.
    QTest::keyClick(direccion, Qt::Key_Home);
    prueba.pulsa("Button2");
    QCOMPARE(estado(prueba.ventana), varios("2"));
    teclea(clave, QStringLiteral("中"));
    QCOMPARE(estado(prueba.ventana), uno);

    teclea(clave, QStringLiteral("5"));

    QCOMPARE(estado(prueba.ventana), ninguno);
}

// A message says what one field lost; only that field's next edit takes it away.
void PruebaPegado::otroCampoNoQuitaElAviso()
{
    VentanaDePrueba prueba;
    auto *direccion = prueba.control<CampoTexto>("txtdir");
    pega(direccion, QStringLiteral("Calle\u00AD50"));

    teclea(prueba.control<CampoTexto>("txttel"), QStringLiteral("5"));
    QCOMPARE(estado(prueba.ventana), uno);
    teclea(direccion, QStringLiteral("5"));
    QCOMPARE(estado(prueba.ventana), ninguno);
}

// From the paste to the fiscal memory of the virtual printer, as the operator does it.
void PruebaPegado::llegaALaImpresoraComoSeLee()
{
    ProgramaDePrueba programa;
    QVERIFY(programa.carga());
    MensajesGrabados mensajes;
    TfrmMenu &ventana = programa.abre(mensajes);
    const auto campo = [&](const char *nombre) { return ventana.findChild<CampoTexto *>(nombre); };
    QTest::mouseClick(ventana.findChild<QWidget *>("Button6"), Qt::LeftButton);

    pega(campo("txtruc"), QStringLiteral("\u00A0155625946\u00AD-2-2016\r\n"));
    pega(campo("txtnombre"), QStringLiteral("JOSE\u0301\u00A0PEN\u0303A"));
    for (const auto &[nombre, texto] : {std::pair{"txtclave", "CLAVE-01"},
                                        {"txtdv", "00"},
                                        {"txtdir", "CALLE 50"},
                                        {"txttel", "507-123-4567"}})
        teclea(campo(nombre), QString::fromLatin1(texto));
    QTest::mouseClick(ventana.findChild<QWidget *>("fiscaok"), Qt::LeftButton);

    QCOMPARE(mensajes.textos().value(2), QStringLiteral("Proceso finalizado"));
    const QByteArray memoria = programa.carpetas.memory();
    QVERIFY2(memoria.contains("ruc=155625946-2-2016\n"), memoria.constData());
    QVERIFY2(memoria.contains("cliche1=JOS\xC9 PE\xD1"
                              "A"),
             memoria.constData());
    QVERIFY(!memoria.contains('\xAD'));
    QVERIFY(!memoria.contains('\xA0'));
}

QTEST_MAIN(PruebaPegado)
#include "tst_pegado.moc"
