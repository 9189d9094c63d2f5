#include "Teclado.h"
#include "app/CampoTexto.h"
#include "app/FiltroEntrada.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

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

private:
    void pega(const QString &texto);

    CampoTexto *campo_ = nullptr;
};

void PruebaCampoTexto::init()
{
    campo_ = new CampoTexto;
    campo_->setMaxLength(10);
    campo_->show();
    campo_->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(campo_));
}

void PruebaCampoTexto::cleanup()
{
    delete campo_;
    campo_ = nullptr;
}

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
    QTest::newRow("tecla admitida") << "ab"
                                    << "abc" << 10 << "abc";
    QTest::newRow("tecla en medio") << "ac"
                                    << "abc" << 10 << "abc";
    QTest::newRow("borrado") << "abc"
                             << "ac" << 10 << "ac";
    QTest::newRow("fuera de la página") << "ab"
                                        << "a中b" << 10 << "ab";
    QTest::newRow("salto de línea") << "ab"
                                    << "a\nb" << 10 << "ab";
    QTest::newRow("cero") << "" << QString(QChar(0)) << 10 << "";
    QTest::newRow("control C1 de la página") << "ab"
                                             << "a\u0081\u009Db" << 10 << "ab";
    QTest::newRow("emoji, par sustituto") << "x"
                                          << "x🙂" << 10 << "x";
    QTest::newRow("mezcla pegada") << ""
                                   << "Ñu\t€中z" << 10 << "Ñu€z";
    QTest::newRow("cortado al límite") << "12345678"
                                       << "12345678abcd" << 10 << "12345678ab";
    QTest::newRow("lleno no admite más") << "1234567890"
                                         << "12345x67890" << 10 << "1234567890";
    QTest::newRow("reemplazo de selección") << "1234567890"
                                            << "12ab67890" << 10 << "12ab67890";
    QTest::newRow("letras repetidas") << "aa"
                                      << "aaa" << 3 << "aaa";
}

void PruebaCampoTexto::filtra()
{
    QFETCH(QString, anterior);
    QFETCH(QString, propuesto);
    QFETCH(int, limite);
    QFETCH(QString, resultado);
    QCOMPARE(FiltroEntrada::filtra(anterior, propuesto, limite), resultado);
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
                                         << "Calle50";
    QTest::newRow("con caracteres ajenos") << ""
                                           << "Ж Café 中"
                                           << " Café ";
    QTest::newRow("más largo que el campo") << ""
                                            << "0123456789ABCDEF"
                                            << "0123456789";
    QTest::newRow("detrás de texto") << "abcdefgh"
                                     << "XYZ"
                                     << "abcdefghXY";
}

void PruebaCampoTexto::pegado()
{
    QFETCH(QString, previo);
    QFETCH(QString, pegado);
    QFETCH(QString, queda);
    QTest::keyClicks(campo_, previo);

    pega(pegado);

    QCOMPARE(campo_->text(), queda);
    QCOMPARE(campo_->cursorPosition(), queda.size());
}

void PruebaCampoTexto::tecleoFueraDeLaPagina()
{
    teclea(campo_, QStringLiteral("a中ñ€\x7F"));

    QCOMPARE(campo_->text(), QStringLiteral("añ€"));
}

void PruebaCampoTexto::tecleoHastaElLimite()
{
    QTest::keyClicks(campo_, QStringLiteral("123456789012"));
    QCOMPARE(campo_->text(), QStringLiteral("1234567890"));
}

void PruebaCampoTexto::textoDelProgramaNoSeCorta()
{
    const QString largo = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    campo_->setText(largo);
    QCOMPARE(campo_->text(), largo);

    QTest::keyClick(campo_, Qt::Key_End);
    QTest::keyClicks(campo_, QStringLiteral("x"));
    QCOMPARE(campo_->text(), largo); // no room to type into
}

void PruebaCampoTexto::borrarEnTextoLargoDelPrograma()
{
    campo_->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    QTest::keyClick(campo_, Qt::Key_End);

    QTest::keyClick(campo_, Qt::Key_Backspace);

    QCOMPARE(campo_->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
}

QTEST_MAIN(PruebaCampoTexto)
#include "tst_campotexto.moc"
