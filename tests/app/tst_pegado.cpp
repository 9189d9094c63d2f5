/*
 * Checks the cleaning of pasted and typed text at two levels. The first two tests use the test
 * window and read the notice in the status bar; the last one runs the program against a virtual
 * printer and looks at the bytes in its memory. pega() goes through the real clipboard and Ctrl+V,
 * so the field's own paste handling is what gets tested.
 */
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
    void llegaALaImpresoraComoSeLee();
};

namespace {

const QString ninguno;
const QString uno = QStringLiteral("Se omitió 1 carácter que la impresora no puede imprimir");

// The plural form, for two or more; one character has its own sentence in uno.
QString varios(int cantidad)
{
    return QStringLiteral("Se omitieron %1 caracteres que la impresora no puede imprimir")
        .arg(cantidad);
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
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<bool>("tecleado");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("pegado limpio") << "Calle 50" << false << ninguno;
    // A letter followed by a combining accent becomes one printable letter, so nothing counts as
    // left out.
    QTest::newRow("acentos descompuestos") << "JOSE\u0301 PEN\u0303A" << false << ninguno;
    QTest::newRow("un invisible") << "155625946\u00AD-2-2016" << false << uno;
    QTest::newRow("dos invisibles") << "155625946\u00AD-2-\u00A02016" << false << varios(2);
    // Five characters: the emoji, counted once although it takes two UTF-16 units, and four Hebrew
    // letters. The é is printable and is not counted.
    QTest::newRow("emoji y escritura de derecha a izquierda")
        << "Caf\u00E9 🙂 \u05E9\u05DC\u05D5\u05DD" << false << varios(5);
    QTest::newRow("tecla de otra página") << "中" << true << uno;
    QTest::newRow("tecla admitida") << "ñ" << true << ninguno;
}

void PruebaPegado::avisaLoOmitido()
{
    QFETCH(QString, pegado);
    QFETCH(bool, tecleado);
    QFETCH(QString, aviso);
    VentanaDePrueba prueba;
    auto *campo = prueba.control<CampoTexto>("txtdir");

    if (tecleado)
        teclea(campo, pegado);
    else
        pega(campo, pegado);

    QCOMPARE(estado(prueba.ventana), aviso);
}

void PruebaPegado::elAvisoDuraHastaLaSiguienteEdicion()
{
    VentanaDePrueba prueba;
    auto *direccion = prueba.control<CampoTexto>("txtdir");
    auto *telefonos = prueba.control<CampoTexto>("txttel");

    pega(direccion, QStringLiteral("Calle\u00A050 🙂"));
    QCOMPARE(estado(prueba.ventana), varios(2));
    // Moving about and the program's own text are no edits.
    QTest::keyClick(direccion, Qt::Key_Home);
    // Button2 centres text, a change made by the program, so the notice must survive it.
    prueba.pulsa("Button2");
    QCOMPARE(estado(prueba.ventana), varios(2));
    // The new notice counts this edit alone: it says one character, not three with the two from
    // the paste.
    teclea(telefonos, QStringLiteral("中"));
    QCOMPARE(estado(prueba.ventana), uno);

    teclea(telefonos, QStringLiteral("5"));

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
    // Pressed before the fields are filled, because the window starts with fiscaok greyed.
    QTest::mouseClick(ventana.findChild<QWidget *>("Button6"), Qt::LeftButton);

    pega(campo("txtruc"), QStringLiteral("155625946\u00AD-2-\u00A02016"));
    pega(campo("txtnombre"), QStringLiteral("JOSE\u0301 PEN\u0303A"));
    for (const auto &[nombre, texto] : {std::pair{"txtclave", "CLAVE-01"},
                                        {"txtdv", "00"},
                                        {"txtdir", "CALLE 50"},
                                        {"txttel", "507-123-4567"}})
        teclea(campo(nombre), QString::fromLatin1(texto));
    QTest::mouseClick(ventana.findChild<QWidget *>("fiscaok"), Qt::LeftButton);

    // The third message. value() gives an empty string if there were fewer, so a run cut short
    // fails here without an index error.
    QCOMPARE(mensajes.textos().value(2), QStringLiteral("Proceso finalizado"));
    const QByteArray memoria = programa.carpetas.memory();
    QVERIFY2(memoria.contains("ruc=155625946-2-2016\n"), memoria.constData());
    // É and Ñ are stored as the single Latin-1 bytes C9 and D1. The literal is split before the A
    // because A is also a hex digit and would be read as part of the escape.
    QVERIFY2(memoria.contains("cliche1=JOS\xC9 PE\xD1"
                              "A"),
             memoria.constData());
    // AD and A0 are the Latin-1 bytes of the soft hyphen and the no-break space pasted into the
    // RUC; neither may appear anywhere in the memory.
    QVERIFY(!memoria.contains('\xAD'));
    QVERIFY(!memoria.contains('\xA0'));
}

QTEST_MAIN(PruebaPegado)
#include "tst_pegado.moc"
