#include "Teclado.h"
#include "app/CampoTexto.h"
#include "app/FiltroEntrada.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <type_traits>

// Nothing of QLineEdit is hidden, so a field does the same through either type.
static_assert(std::is_same_v<decltype(&CampoTexto::setText), decltype(&QLineEdit::setText)>);
// A member that is merely inherited has a pointer type naming QLineEdit. Redeclared in CampoTexto,
// it would name CampoTexto and the build would stop here.
static_assert(std::is_same_v<decltype(&CampoTexto::maxLength), decltype(&QLineEdit::maxLength)>);
static_assert(
    std::is_same_v<decltype(&CampoTexto::setMaxLength), decltype(&QLineEdit::setMaxLength)>);

// What the operator can put into a field that reaches the printer, and what the program can.
class PruebaCampoTexto : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filtra_data();
    void filtra();
    void pegado_data();
    void pegado();
    void tecleoFueraDeLaPagina();
    void tecleoHastaElLimite();
    void textoDelProgramaNoSeCorta();
    void borrarEnTextoLargoDelPrograma();
    void igualComoQLineEdit_data();
    void igualComoQLineEdit();
    void cuentaLoOmitido_data();
    void cuentaLoOmitido();
    void elTextoDelProgramaNoEsUnaEdicion();

private:
    void pega(const QString &texto);

    // Has no parent, so the test owns it: init() creates it and cleanup() deletes it for every
    // data row.
    CampoTexto *campo_ = nullptr;
};

void PruebaCampoTexto::init()
{
    campo_ = new CampoTexto;
    campo_->setLimite(10);
    campo_->show();
    campo_->setFocus();
    // Focus takes effect only in an active window, so the keys wait for that.
    QVERIFY(QTest::qWaitForWindowActive(campo_));
}

void PruebaCampoTexto::cleanup()
{
    delete campo_;
    campo_ = nullptr;
}

// Pastes with the key shortcut, so the text enters at the cursor as the operator's would. It
// overwrites the clipboard.
void PruebaCampoTexto::pega(const QString &texto)
{
    QApplication::clipboard()->setText(texto);
    QTest::keyClick(campo_, Qt::Key_V, Qt::ControlModifier);
}

void PruebaCampoTexto::filtra_data()
{
    QTest::addColumn<QString>("anterior");
    QTest::addColumn<QString>("propuesto");
    QTest::addColumn<int>("limite");
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<int>("omitidos");
    QTest::addColumn<int>("cortados");
    const auto fila = [](const char *nombre, const QString &anterior, const QString &propuesto,
                         int limite, const QString &resultado, int omitidos, int cortados = 0) {
        QTest::newRow(nombre) << anterior << propuesto << limite << resultado << omitidos
                              << cortados;
    };
    fila("tecla admitida", "ab", "abc", 10, "abc", 0);
    fila("tecla en medio", "ac", "abc", 10, "abc", 0);
    fila("borrado", "abc", "ac", 10, "ac", 0);
    fila("fuera de la página", "ab", "a中b", 10, "ab", 1);
    fila("cero", "", QString(QChar(0)), 10, "", 1);
    fila("control C1 de la página", "ab", "a\u0081\u009Db", 10, "ab", 2);
    fila("emoji, par sustituto", "x", "x🙂", 10, "x", 1);
    fila("mezcla pegada", "", "Ñu\t€中z", 10, "Ñu €z", 1);
    fila("cortado al límite", "12345678", "12345678abcd", 10, "12345678ab", 0, 2);
    fila("lleno no admite más", "1234567890", "12345x67890", 10, "1234567890", 0, 1);
    fila("reemplazo de selección", "1234567890", "12ab67890", 10, "12ab67890", 0);
    fila("lo omitido no se corta", "", "中🙂abc", 3, "abc", 2);
    fila("pegado de diez mil", "", QString(10000, u'x'), 48, QString(48, u'x'), 0, 9952);
    fila("letras repetidas", "aa", "aaa", 3, "aaa", 0);
    fila("guion blando", "155625946", "155625946\u00AD-2", 25, "155625946-2", 1);
    // White space between two words keeps them apart as one space, and goes elsewhere; a dash
    // joins.
    fila("espacio de no separación", "CALLE", "CALLE\u00A050", 25, "CALLE 50", 0);
    fila("tabulador", "", "JOSE\tPEREZ", 25, "JOSE PEREZ", 0);
    fila("salto de línea", "ab", "a\nb", 10, "a b", 0);
    fila("salto de Windows", "", "CALLE\r\n50", 25, "CALLE 50", 0);
    fila("separador de línea", "", "JOSE\u2028PEREZ", 25, "JOSE PEREZ", 0);
    fila("separador de párrafo y espacio fino", "", "A\u2029B\u202FC", 25, "A B C", 0);
    fila("junto a un espacio", "", "JOSE \tPEREZ\t ", 25, "JOSE PEREZ ", 2);
    fila("al principio y al final", "", "\tCALLE 50\r\n", 25, "CALLE 50", 3);
    fila("entre la palabra de antes y la pegada", "JOSE", "JOSE\nPEREZ", 25, "JOSE PEREZ", 0);
    fila("entre la pegada y la de después", "PEREZ", "JOSE\tPEREZ", 25, "JOSE PEREZ", 0);
    fila("al principio del campo", "JOSE", "\u00A0JOSE", 25, "JOSE", 1);
    fila("en medio de lo que había", "JOSEPEREZ", "JOSE\tPEREZ", 25, "JOSE PEREZ", 0);
    fila("pegado al final del texto", "JOSE", "JOSE\n", 25, "JOSE", 1);
    fila("tras lo que se omite", "", "a中\tb", 10, "a b", 1);
    fila("tras un punto", "", "S.A.\nPANAMA", 25, "S.A. PANAMA", 0);
    fila("junto a un guion", "", "507-\n6000 \u2013\t8", 25, "507-6000 \u20138", 2);
    fila("el espacio cuenta en el límite", "", "JOSE\tPEREZ", 5, "JOSE ", 0, 5);
    fila("acento descompuesto pegado", "", "JOSE\u0301 PEN\u0303A", 10, "JOSÉ PEÑA", 0);
    fila("acento tecleado tras su letra", "JOSE", "JOSE\u0301", 10, "JOSÉ", 0);
    fila("acento tecleado en medio", "JOSEX", "JOSE\u0301X", 10, "JOSÉX", 0);
    fila("acento en el campo lleno", "123456789E", "123456789E\u0301", 10, "123456789É", 0);
    fila("acento sin letra en la página", "X", "X\u0301", 10, "X", 1);
    fila("acento al principio", "", "\u0301", 10, "", 1);
    fila("tras una letra que no entra", "\u0081", "\u0081\u0301", 10, "\u0081", 1);
}

void PruebaCampoTexto::filtra()
{
    QFETCH(QString, anterior);
    QFETCH(QString, propuesto);
    QFETCH(int, limite);
    QFETCH(QString, resultado);
    QFETCH(int, omitidos);
    QFETCH(int, cortados);
    const FiltroEntrada::Edicion edicion = FiltroEntrada::filtra(anterior, propuesto, limite);
    QCOMPARE(edicion.texto, resultado);
    QCOMPARE(edicion.omitidos, omitidos);
    QCOMPARE(edicion.cortados, cortados);
}

void PruebaCampoTexto::pegado_data()
{
    QTest::addColumn<QString>("previo");
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("queda");
    QTest::newRow("limpio") << ""
                            << "Calle 50"
                            << "Calle 50";
    QTest::newRow("con saltos de línea") << ""
                                         << "Calle\n50\r\n"
                                         << "Calle 50";
    QTest::newRow("celdas de una hoja") << ""
                                        << "JOSE\tPEREZ\r\n"
                                        << "JOSE PEREZ";
    QTest::newRow("con caracteres ajenos") << ""
                                           << "Ж Café 中"
                                           << " Café ";
    QTest::newRow("más largo que el campo") << ""
                                            << "0123456789ABCDEF"
                                            << "0123456789";
    QTest::newRow("detrás de texto") << "abcdefgh"
                                     << "XYZ"
                                     << "abcdefghXY";
    QTest::newRow("RUC con invisibles") << ""
                                        << "8-\u00AD442-\u00A0445"
                                        << "8-442-445";
    QTest::newRow("acentos descompuestos") << ""
                                           << "JOSE\u0301 PEN\u0303A"
                                           << "JOSÉ PEÑA";
}

void PruebaCampoTexto::pegado()
{
    QFETCH(QString, previo);
    QFETCH(QString, pegado);
    QFETCH(QString, queda);
    // Typed rather than set, which leaves the cursor at the end, where the paste goes.
    QTest::keyClicks(campo_, previo);

    pega(pegado);

    QCOMPARE(campo_->text(), queda);
    QCOMPARE(campo_->cursorPosition(), queda.size());
}

void PruebaCampoTexto::tecleoFueraDeLaPagina()
{
    // The closing \x7F is the DEL control as text: it must neither be inserted nor erase the €
    // before it.
    teclea(campo_, QStringLiteral("a中ñ€\x7F"));

    QCOMPARE(campo_->text(), QStringLiteral("añ€"));
}

void PruebaCampoTexto::tecleoHastaElLimite()
{
    QTest::keyClicks(campo_, QStringLiteral("123456789012"));
    QCOMPARE(campo_->text(), QStringLiteral("1234567890"));
}

// ponTexto ignores the limit: all 20 letters stay in a field limited to 10, and a key typed
// afterwards must not cut them either.
void PruebaCampoTexto::textoDelProgramaNoSeCorta()
{
    const QString largo = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    campo_->ponTexto(largo);
    QCOMPARE(campo_->text(), largo);

    QTest::keyClick(campo_, Qt::Key_End);
    QTest::keyClicks(campo_, QStringLiteral("x"));
    QCOMPARE(campo_->text(), largo); // no room to type into
}

// Deleting has to work above the limit: 20 letters become 19, not 10 and not still 20.
void PruebaCampoTexto::borrarEnTextoLargoDelPrograma()
{
    campo_->ponTexto(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    QTest::keyClick(campo_, Qt::Key_End);

    QTest::keyClick(campo_, Qt::Key_Backspace);

    QCOMPARE(campo_->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
}

void PruebaCampoTexto::igualComoQLineEdit_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("queda");
    QTest::newRow("más largo que el límite") << "ABCDEFGHIJKLMN"
                                             << "ABCDEFGHIJ";
    QTest::newRow("con lo que no se imprime") << "A\tB中C\u00AD"
                                              << "A BC";
    QTest::newRow("acento descompuesto") << "JOSE\u0301"
                                         << "JOSÉ";
}

// What a QLineEdit does to a field is what the field itself does: the limit is the field's own,
// and Qt's stays Qt's.
void PruebaCampoTexto::igualComoQLineEdit()
{
    QFETCH(QString, texto);
    QFETCH(QString, queda);
    CampoTexto otro;
    otro.setLimite(campo_->limite());
    // setText is not virtual, so a call through this reference runs QLineEdit's own code, and the
    // result must still be filtered.
    QLineEdit &comoBase = otro;

    campo_->setText(texto);
    comoBase.setText(texto);

    QCOMPARE(campo_->text(), queda);
    QCOMPARE(comoBase.text(), queda);
    // Compared with a fresh QLineEdit, so that Qt's default need not be written here.
    QCOMPARE(comoBase.maxLength(), QLineEdit().maxLength());
    QCOMPARE(campo_->maxLength(), comoBase.maxLength());
    // The two limits are independent: Qt's goes down to 4 while the field's own stays at 10.
    comoBase.setMaxLength(4);
    QCOMPARE(otro.maxLength(), 4);
    QCOMPARE(otro.limite(), 10);
}

void PruebaCampoTexto::cuentaLoOmitido_data()
{
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<qsizetype>("omitidos");
    QTest::addColumn<qsizetype>("cortados");
    QTest::newRow("limpio") << "Calle 50" << qsizetype(0) << qsizetype(0);
    QTest::newRow("uno") << "Calle\u00AD50" << qsizetype(1) << qsizetype(0);
    QTest::newRow("un emoji es uno") << "a🙂" << qsizetype(1) << qsizetype(0);
    QTest::newRow("todo omitido") << "中\u00AD" << qsizetype(2) << qsizetype(0);
    QTest::newRow("separación entre palabras") << "Calle\u00A050" << qsizetype(0) << qsizetype(0);
    QTest::newRow("omitidos y cortados") << "0123456789ABC\t" << qsizetype(1) << qsizetype(3);
    QTest::newRow("de un carácter") << "0123456789中Z" << qsizetype(1) << qsizetype(1);
}

// One signal for each edit, counting both losses of that edit alone.
void PruebaCampoTexto::cuentaLoOmitido()
{
    QFETCH(QString, pegado);
    QFETCH(qsizetype, omitidos);
    QFETCH(qsizetype, cortados);
    QSignalSpy editado(campo_, &CampoTexto::editado);

    pega(pegado);
    QTest::keyClick(campo_, Qt::Key_A, Qt::ControlModifier);
    teclea(campo_, QStringLiteral("a"));

    QCOMPARE(editado.size(), 2);
    QCOMPARE(editado[0][0].value<qsizetype>(), omitidos);
    QCOMPARE(editado[0][1].value<qsizetype>(), cortados);
    QCOMPARE(editado[1][0].value<qsizetype>(), qsizetype(0));
    QCOMPARE(editado[1][1].value<qsizetype>(), qsizetype(0));
}

void PruebaCampoTexto::elTextoDelProgramaNoEsUnaEdicion()
{
    QSignalSpy editado(campo_, &CampoTexto::editado);

    campo_->ponTexto(QStringLiteral("中"));
    teclea(campo_, QStringLiteral("a"));

    QCOMPARE(campo_->text(), QStringLiteral("中a"));
    QCOMPARE(editado.size(), 1);
    QCOMPARE(editado[0][0].value<qsizetype>(), qsizetype(0));
    QCOMPARE(editado[0][1].value<qsizetype>(), qsizetype(0));
}

// Widgets and the clipboard need a QApplication, which this main creates.
QTEST_MAIN(PruebaCampoTexto)
#include "tst_campotexto.moc"
