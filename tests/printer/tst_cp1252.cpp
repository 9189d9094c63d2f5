/*
 * Checks the Windows-1252 codec in both directions against bytes written by hand, round trips and
 * the platform's own converter, then checks what BufferTexto reports after raw bytes are written
 * into it. Qt Test runs a slot once for each row its _data partner adds, and QFETCH finds columns
 * by name, so names and types must agree in both. comoLeeElSistema supplies the expected
 * characters for the byte-by-byte slot, independently of the codec's own table.
 */
#include "printer/BufferTexto.h"
#include "printer/Cp1252.h"

#include <QTest>

#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <iconv.h>
#endif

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
    void cadaByteComoElSistema_data();
    void cadaByteComoElSistema();
    void imprimible_data();
    void imprimible();
    void respuestaDelBuffer_data();
    void respuestaDelBuffer();
    void bufferNuevoSoloEspacios();
};

namespace {

// The system's own reading of one Windows-1252 byte: Windows' code page, or glibc's iconv, which
// leaves the five undefined bytes out; Windows reads those as the C1 controls of the same code.
char32_t comoLeeElSistema(unsigned char byte)
{
#ifdef Q_OS_WIN
    wchar_t leido = 0;
    const char entrada = char(byte);
    // Any count but one gives U+FFFF, a noncharacter, so a failed call can't pass for byte 0,
    // which reads as U+0000.
    if (MultiByteToWideChar(1252, 0, &entrada, 1, &leido, 1) != 1)
        return 0xFFFF;
    return leido;
#else
    // Naming the byte order keeps iconv from writing a byte order mark, so one character fills
    // exactly the four bytes of salida.
    iconv_t conversion = iconv_open("UTF-32LE", "CP1252");
    char entrada[1] = {char(byte)};
    unsigned char salida[4] = {};
    // iconv moves both pointers and lowers both counts as it goes, so it is handed copies and
    // salida can still be read from its start.
    char *desde = entrada;
    char *hacia = reinterpret_cast<char *>(salida);
    size_t quedaEntrada = sizeof entrada;
    size_t quedaSalida = sizeof salida;
    const size_t convertidos = iconv(conversion, &desde, &quedaEntrada, &hacia, &quedaSalida);
    iconv_close(conversion);
    if (convertidos == size_t(-1))
        return byte; // undefined in the code page
    // Least significant byte first: 0x80 arrives as AC 20 00 00 and gives 0x20AC, the euro.
    return salida[0] | salida[1] << 8 | salida[2] << 16 | char32_t(salida[3]) << 24;
#endif
}

} // namespace

void PruebaCp1252::codifica_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("vacío") << QString() << QByteArray();
    QTest::newRow("ascii") << QStringLiteral("RUC 8-NT-1") << QByteArray("RUC 8-NT-1");
    // The byte literal is split because a hex escape swallows every hex digit after it: the a that
    // follows \xED or \xD1 would be read as part of the number.
    QTest::newRow("eñes y tildes") << QStringLiteral("Compañía Ñandú")
                                   << QByteArray("Compa\xF1\xED"
                                                 "a \xD1"
                                                 "and\xFA");
    // These characters sit in 0x80 to 0x9F, where byte and code point differ: U+20AC is byte 0x80.
    // The x after \x93 is no hex digit, so no split is needed.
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
    // QCOMPARE treats a null and an empty QString as equal, so the empty row holds whichever of
    // them decodifica returns.
    QCOMPARE(Cp1252::decodifica(bytes), texto);
}

void PruebaCp1252::rechazaLoQueNoExiste_data()
{
    QTest::addColumn<QString>("texto");
    // One character without a byte is enough to reject the text, even after others that do encode.
    QTest::newRow("chino") << QStringLiteral("Razón 中");
    QTest::newRow("emoji") << QStringLiteral("🙂");
    // Byte 0x80 is the euro, so no byte reads as U+0080, unlike U+0081, which has byte 0x81.
    QTest::newRow("control C1 que no es byte") << QStringLiteral("\u0080");
    QTest::newRow("cirílico") << QStringLiteral("Ж");
}

void PruebaCp1252::rechazaLoQueNoExiste()
{
    QFETCH(QString, texto);
    // A codec that put a question mark in place of the character would fail here, as nothing would
    // be thrown.
    QVERIFY_THROWS_EXCEPTION(Cp1252::ErrorCodificacion, Cp1252::codifica(texto));
}

void PruebaCp1252::caracterRechazadoSeNombra_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("caracter");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("chino") << QStringLiteral("Razón 中") << QStringLiteral("中")
                           << QStringLiteral("«中» (U+4E2D)");
    // U+1F642 takes two UTF-16 units, D83D and DE42; the error must carry both, without the a
    // before them.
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
        // Reached only when codifica returns normally; without it, a codec that accepted the text
        // would pass.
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
    // Zero is left out here; cadaByteComoElSistema covers it.
    for (int byte = 1; byte < 256; ++byte)
        todos.append(char(byte));
    const QString texto = Cp1252::decodifica(todos);
    QCOMPARE(texto.size(), todos.size());
    // Equal sizes alone would not show a byte that was decoded to U+FFFD.
    QVERIFY(!texto.contains(QChar::ReplacementCharacter));
    QCOMPARE(Cp1252::codifica(texto), todos);
}

void PruebaCp1252::cadaByteComoElSistema_data()
{
    QTest::addColumn<int>("byte");
    // The code point travels as uint, and the test reads it back as char32_t.
    QTest::addColumn<uint>("caracter");
    for (int byte = 0; byte <= 0xFF; ++byte)
        QTest::addRow("0x%02X", byte) << byte << uint(comoLeeElSistema(byte));
}

// A typo in one entry of the table would round-trip to its own wrong byte; the system's tables
// are an oracle of their own.
void PruebaCp1252::cadaByteComoElSistema()
{
    QFETCH(int, byte);
    QFETCH(uint, caracter);
    const QByteArray bytes(1, char(byte));
    // The explicit length of 1 keeps U+0000 as a character instead of taking it for a terminator.
    const QString esperado = QString::fromUcs4(reinterpret_cast<const char32_t *>(&caracter), 1);
    QCOMPARE(Cp1252::decodifica(bytes), esperado);
    QCOMPARE(Cp1252::codifica(esperado), bytes);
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
    // Printable is narrower than encodable: U+0081 has a byte of its own and still must be
    // refused.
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
    // The length is given because the literal holds a zero, at which the constructor would
    // otherwise stop.
    QTest::newRow("cero termina") << 10 << QByteArray("ABC\0XYZ", 7) << QByteArray("ABC");
    // The four bytes never written keep the spaces the buffer starts with, and they count as part
    // of the reply.
    QTest::newRow("sin cero, espacios") << 6 << QByteArray("AB") << QByteArray("AB    ");
    QTest::newRow("llena sin cero") << 4 << QByteArray("ABCD") << QByteArray("ABCD");
    QTest::newRow("llena y cero detrás") << 4 << QByteArray("ABCD\0", 5) << QByteArray("ABCD");
    // The E lands on index 4, over the closing zero; the reply must still stop at the capacity of
    // 4.
    QTest::newRow("pisa el cero final") << 4 << QByteArray("ABCDE") << QByteArray("ABCD");
    QTest::newRow("cero al inicio") << 4 << QByteArray("\0", 1) << QByteArray();
}

void PruebaCp1252::respuestaDelBuffer()
{
    QFETCH(int, capacidad);
    QFETCH(QByteArray, escrito);
    QFETCH(QByteArray, respuesta);
    BufferTexto buffer(capacidad);
    // Rows write up to capacidad + 1 bytes, so the buffer must own one byte beyond its capacity.
    std::memcpy(buffer.datos(), escrito.constData(), escrito.size());
    QCOMPARE(buffer.respuesta(), respuesta);
}

void PruebaCp1252::bufferNuevoSoloEspacios()
{
    BufferTexto buffer(18);
    QCOMPARE(buffer.respuesta(), QByteArray(18, ' '));
    // Indexes 0 to 17 are the text; 18 is the extra byte, which starts as zero.
    QCOMPARE(buffer.datos()[18], '\0');
}

// Q_OBJECT stands in a .cpp, so moc's output has to be included below for the class to link.
QTEST_GUILESS_MAIN(PruebaCp1252)
#include "tst_cp1252.moc"
