#include "printer/BufferTexto.h"
#include "printer/Cp1252.h"

#include <QTest>

#include <cstring>

class PruebaCp1252 : public QObject
{
    Q_OBJECT

private slots:
    void codifica_data();
    void codifica();
    void rechazaLoQueNoExiste_data();
    void rechazaLoQueNoExiste();
    void caracterRechazadoSeNombra_data();
    void caracterRechazadoSeNombra();
    void bytesIndefinidosSonSusControles();
    void todosLosBytesVanYVuelven();
    void imprimible_data();
    void imprimible();
    void respuestaDelBuffer_data();
    void respuestaDelBuffer();
    void bufferNuevoSoloEspacios();
};

void PruebaCp1252::codifica_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("vacío") << QString() << QByteArray();
    QTest::newRow("ascii") << QStringLiteral("RUC 8-NT-1") << QByteArray("RUC 8-NT-1");
    QTest::newRow("eñes y tildes") << QStringLiteral("Compañía Ñandú")
                                   << QByteArray("Compa\xF1\xED"
                                                 "a \xD1"
                                                 "and\xFA");
    QTest::newRow("euro y comillas")
        << QStringLiteral("€ “x” –") << QByteArray("\x80 \x93x\x94 \x96");
    QTest::newRow("salto de línea") << QStringLiteral("a\nb") << QByteArray("a\nb");
    QTest::newRow("espacio duro") << QStringLiteral("\u00A0") << QByteArray("\xA0");
}

void PruebaCp1252::codifica()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1252::codifica(texto), bytes);
    QCOMPARE(Cp1252::decodifica(bytes), texto);
}

void PruebaCp1252::rechazaLoQueNoExiste_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("chino") << QStringLiteral("Razón 中");
    QTest::newRow("emoji") << QStringLiteral("🙂");
    QTest::newRow("control C1 que no es byte") << QStringLiteral("\u0080");
    QTest::newRow("cirílico") << QStringLiteral("Ж");
}

void PruebaCp1252::rechazaLoQueNoExiste()
{
    QFETCH(QString, texto);
    QVERIFY_THROWS_EXCEPTION(Cp1252::ErrorCodificacion, Cp1252::codifica(texto));
}

void PruebaCp1252::caracterRechazadoSeNombra_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("caracter");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("chino") << QStringLiteral("Razón 中") << QStringLiteral("中")
                           << QStringLiteral("«中» (U+4E2D)");
    QTest::newRow("emoji entero") << QStringLiteral("a🙂") << QStringLiteral("🙂")
                                  << QStringLiteral("«🙂» (U+1F642)");
}

void PruebaCp1252::caracterRechazadoSeNombra()
{
    QFETCH(QString, texto);
    QFETCH(QString, caracter);
    QFETCH(QString, nombre);
    try {
        Cp1252::codifica(texto);
        QFAIL("se codificó");
    } catch (const Cp1252::ErrorCodificacion &error) {
        QCOMPARE(error.caracter(), caracter);
        QCOMPARE(Cp1252::nombreDe(error.caracter()), nombre);
    }
}

// As Windows converts them: each of the five undefined bytes reads as the C1 control of its code.
void PruebaCp1252::bytesIndefinidosSonSusControles()
{
    QCOMPARE(Cp1252::decodifica("a\x81\x8D\x8F\x90\x9Dz"),
             QStringLiteral("a\u0081\u008D\u008F\u0090\u009Dz"));
}

void PruebaCp1252::todosLosBytesVanYVuelven()
{
    QByteArray todos;
    for (int byte = 1; byte < 256; ++byte)
        todos.append(char(byte));
    const QString texto = Cp1252::decodifica(todos);
    QCOMPARE(texto.size(), todos.size());
    QVERIFY(!texto.contains(QChar::ReplacementCharacter));
    QCOMPARE(Cp1252::codifica(texto), todos);
}

void PruebaCp1252::imprimible_data()
{
    QTest::addColumn<QChar>("caracter");
    QTest::addColumn<bool>("esperado");
    QTest::newRow("letra") << QChar(u'a') << true;
    QTest::newRow("espacio") << QChar(u' ') << true;
    QTest::newRow("eñe") << QChar(u'ñ') << true;
    QTest::newRow("euro") << QChar(u'€') << true;
    QTest::newRow("salto de línea") << QChar(u'\n') << false;
    QTest::newRow("tabulador") << QChar(u'\t') << false;
    QTest::newRow("cero") << QChar(u'\0') << false;
    QTest::newRow("DEL") << QChar(u'\x7F') << false;
    QTest::newRow("control C1 de la página") << QChar(u'\x81') << false;
    QTest::newRow("control C1 último") << QChar(u'\x9D') << false;
    QTest::newRow("espacio duro") << QChar(u'\xA0') << true;
    QTest::newRow("fuera de la página") << QChar(u'中') << false;
}

void PruebaCp1252::imprimible()
{
    QFETCH(QChar, caracter);
    QFETCH(bool, esperado);
    QCOMPARE(Cp1252::imprimible(caracter), esperado);
}

void PruebaCp1252::respuestaDelBuffer_data()
{
    QTest::addColumn<int>("capacidad");
    QTest::addColumn<QByteArray>("escrito");
    QTest::addColumn<QByteArray>("respuesta");
    QTest::newRow("cero termina") << 10 << QByteArray("ABC\0XYZ", 7) << QByteArray("ABC");
    QTest::newRow("sin cero, espacios") << 6 << QByteArray("AB") << QByteArray("AB    ");
    QTest::newRow("llena sin cero") << 4 << QByteArray("ABCD") << QByteArray("ABCD");
    QTest::newRow("llena y cero detrás") << 4 << QByteArray("ABCD\0", 5) << QByteArray("ABCD");
    QTest::newRow("pisa el cero final") << 4 << QByteArray("ABCDE") << QByteArray("ABCD");
    QTest::newRow("cero al inicio") << 4 << QByteArray("\0", 1) << QByteArray();
}

void PruebaCp1252::respuestaDelBuffer()
{
    QFETCH(int, capacidad);
    QFETCH(QByteArray, escrito);
    QFETCH(QByteArray, respuesta);
    BufferTexto buffer(capacidad);
    std::memcpy(buffer.datos(), escrito.constData(), escrito.size());
    QCOMPARE(buffer.respuesta(), respuesta);
}

void PruebaCp1252::bufferNuevoSoloEspacios()
{
    BufferTexto buffer(18);
    QCOMPARE(buffer.respuesta(), QByteArray(18, ' '));
    QCOMPARE(buffer.datos()[18], '\0');
}

QTEST_GUILESS_MAIN(PruebaCp1252)
#include "tst_cp1252.moc"
