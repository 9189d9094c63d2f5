// The virtual device's knobs in korvfi32.ini, and the order in which every function checks them.
#include "answerbuffer.h"
#include "korvfi32/korvfi32.h"
#include "printercalls.h"
#include "printerchild.h"
#include "printerfolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <memory>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

// Checks how the virtual printer obeys korvfi32.ini: each test puts the ini, or its folder, in a
// chosen state, makes real calls, and looks at the answer code and at what the calls left behind.
// The traces looked for are the caller's buffer, the stored memory and the paper, all reached
// through the folders object that init() rebuilds for each test or data row. A refused or forced
// call must leave all three as they were, while a call whose answer is replaced after its work
// must have changed at least one. Further tests time the configured pause, compare the reported
// ini path and, outside Windows, watch the lock between two processes.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultIniIsWrittenAndRead();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once
    // per row, with init() and cleanup() around each row, so no row sees another's ini or memory.
    void disconnectedPrinterAnswersZero_data();
    void disconnectedPrinterAnswersZero();
    void otherPortCannotBeOpened_data();
    void otherPortCannotBeOpened();
    void forcedCodeIsReturned_data();
    void forcedCodeIsReturned();
    void forcedOneIsTheNormalAnswer();
    void iniOverItsLimitIsRefused_data();
    void iniOverItsLimitIsRefused();
    void badIniGivesMinusFour_data();
    void badIniGivesMinusFour();
    void iniFormsAreRead_data();
    void iniFormsAreRead();
    void unusableIniPathGivesMinusFour_data();
    void unusableIniPathGivesMinusFour();
    void checksComeInOrder_data();
    void checksComeInOrder();
    void iniPathIsTheFileRead_data();
    void iniPathIsTheFileRead();
    void iniPathNeedsABufferAndAFolder();
    void everyCallWaitsFirst_data();
    void everyCallWaitsFirst();
    void doneCallAnswersWhatTheIniSays_data();
    void doneCallAnswersWhatTheIniSays();
    void failedCallKeepsItsOwnCode_data();
    void failedCallKeepsItsOwnCode();
    void answersAfterTheWorkAreReadStrictly_data();
    void answersAfterTheWorkAreReadStrictly();
    void pauseOverASecondIsTaken_data();
    void pauseOverASecondIsTaken();
#ifndef Q_OS_WIN
    // Left out on Windows because it watches the printer through flock() on a folder, which is a
    // Unix call.
    void longestPauseIsAccepted();
#endif

private:
    // Shared by the _data slots whose rows differ in nothing but the function called.
    void addRowPerFunction();
    // Calls every function with valid arguments; each must return expected and leave its
    // buffers, the memory and the paper alone.
    void expectEveryFunctionInert(int expected);
    // Needs a printer without paper, as init() leaves it, because it takes the mere existence of
    // the paper file as a sign of work done.
    void expectFunctionInert(const NamedCall &function, int expected);

    // Owned for the length of one test or row; helpers use it without a check, so they may run
    // only between init() and cleanup().
    std::unique_ptr<PrinterFolders> folders;
};

void TestSettings::init()
{
    // A failed QVERIFY here makes Qt Test skip the test function, so no test runs on a printer
    // that could not be set up. Identity is left out of the programming, which lets a test make
    // the first Korvelan_FI_RUCDV call itself.
    folders = std::make_unique<PrinterFolders>();
    QVERIFY(folders->isValid());
    QVERIFY(PrinterCalls::programEverythingButIdentity());
}

void TestSettings::cleanup()
{
    // Destroys the old folders before init() makes new ones. Without this, the assignment in
    // init() would construct the new object first and run the old one's destructor after it.
    folders.reset();
}

void TestSettings::addRowPerFunction()
{
    // A row carries an index into everyFunction() rather than the function itself, so the test has
    // to look it up in that same list. The row takes the function's name, which is what a failure
    // then reports.
    QTest::addColumn<int>("function");
    for (int i = 0; i < PrinterCalls::everyFunction().size(); ++i)
        QTest::addRow("%s", PrinterCalls::everyFunction().at(i).name) << i;
}

void TestSettings::expectFunctionInert(const NamedCall &function, int expected)
{
    // Taken before the call, since it is the state that the call must leave behind.
    const QByteArray memory = folders->memory();
    // The '#' filling shows a write anywhere in the buffer, even one of spaces or zeros, which an
    // empty or zeroed buffer could hide.
    QByteArray answers(PrinterCalls::answersSize, '#');
    QCOMPARE(function.call(answers.data()), expected);
    QCOMPARE(answers, QByteArray(PrinterCalls::answersSize, '#'));
    QCOMPARE(folders->memory(), memory);
    QVERIFY(!QFile::exists(folders->paperPath()));
}

void TestSettings::expectEveryFunctionInert(int expected)
{
    for (const NamedCall &function : PrinterCalls::everyFunction()) {
        expectFunctionInert(function, expected);
        // A failed QCOMPARE returns from the helper it stands in, not from its caller. Without
        // this check the loop would go on after a failure, and the report would not say which
        // function caused it.
        if (QTest::currentTestFailed())
            QFAIL(function.name);
    }
}

void TestSettings::defaultIniIsWrittenAndRead()
{
    // Every line pinned: the comments are in Spanish, like everything a technician reads,
    // UTF-8 with a byte order mark on Windows so that every Notepad shows the accents.
#ifdef Q_OS_WIN
    QByteArray expected = "\xEF\xBB\xBF";
#else
    QByteArray expected;
#endif
    expected += "; Ajustes de la impresora fiscal virtual Korvelan.\n"
                "; Se escribió con los valores de fábrica porque faltaba; edítelo para simular\n"
                "; fallas. Se lee de nuevo en cada llamada. Un error de sintaxis, una clave\n"
                "; desconocida o un valor inválido hacen que toda función devuelva -4.\n"
                "\n"
                "[impresora]\n"
                "; Puerto de comunicación. Solo \"virtual\" abre; cualquier otro valor hace que\n"
                "; toda función devuelva -5.\n"
                "puerto = virtual\n"
                "; Número de serie que devuelve Korvelan_FI_NumeroSerieMFD, de 1 a 20 caracteres.\n"
                "serial = KV61000000001\n"
                "; 1 = impresora conectada. 0 = sin impresora: toda función devuelve 0 y no hace "
                "nada.\n"
                "conectada = 1\n"
                "; Milisegundos que espera cada función antes de responder, de 0 a 60000, como "
                "una\n"
                "; impresora real por el puerto serie (también sin impresora). 0 = responde "
                "enseguida.\n"
                "espera = 0\n"
                "; 1 = papel por terminarse: toda función que respondería 1 hace su trabajo y\n"
                "; devuelve -27 (el Corte X se imprime igual). 0 = papel normal.\n"
                "poco_papel = 0\n"
                "\n"
                "[retornos]\n"
                "; Un número entero tras el nombre de una función hace que esa función lo devuelva "
                "y\n"
                "; no haga nada. Vacío o 1 = comportamiento normal. Ejemplo:\n"
                "; Korvelan_FI_NumeroSerieMFD = -6\n";
    // The same block of empty keys ends both sections, in the order of everyFunction(), so a
    // function added to that list or moved in it must change the default ini alike.
    QByteArray functionKeys;
    for (const NamedCall &function : PrinterCalls::everyFunction())
        functionKeys += QByteArray(function.name) + " =\n";
    expected += functionKeys;
    expected += "\n"
                "[retornos_tras_hacer]\n"
                "; Un número entero tras el nombre de una función hace que esa función haga su\n"
                "; trabajo (llene sus respuestas, grabe la memoria) y luego lo devuelva, como una\n"
                "; impresora que respondió con un aviso o cuya respuesta se perdió en el cable.\n"
                "; Vacío = comportamiento normal. Ejemplo:\n"
                "; Korvelan_FI_RUCDV = 0\n";
    expected += functionKeys;
    // Read with no call made in this test: the default must already have been written by the time
    // init() is done.
    const QByteArray ini = folders->ini();
    QCOMPARE(ini, expected);

    // Each function's line in [retornos] is the key the reader gives that function.
    const qsizetype afterWork = ini.indexOf("[retornos_tras_hacer]");
    for (const NamedCall &function : PrinterCalls::everyFunction()) {
        // The leading line feed ties the match to a whole line, so the example inside a comment,
        // which follows a semicolon, is not taken for the key.
        const QByteArray line = "\n" + QByteArray(function.name) + " =";
        // The same line stands in both sections and indexOf() gives the first, which the check
        // against afterWork confirms is the one in [retornos].
        const qsizetype at = ini.indexOf(line + "\n");
        QVERIFY(at < afterWork);
        // Inserted after the equals sign, " -7" turns "Name =" into "Name = -7". Each round edits
        // a fresh copy of the default, so one function at a time is forced and an earlier round's
        // code cannot answer for it.
        QVERIFY(folders->writeIni(QByteArray(ini).insert(at + line.size(), " -7")));
        QByteArray answers(PrinterCalls::answersSize, '#');
        QVERIFY2(function.call(answers.data()) == -7, function.name);
    }

    // The written file is the one read from then on.
    QVERIFY(folders->writeIni(QByteArray(ini).replace("KV61000000001", "KV99")));
    AnswerBuffer serial(KORVFI32_SERIAL_CAPACITY);
    QCOMPARE(Korvelan_FI_NumeroSerieMFD(serial.data()), 1);
    QCOMPARE(serial.text(), AnswerBuffer::padded("KV99", KORVFI32_SERIAL_CAPACITY));
}

void TestSettings::disconnectedPrinterAnswersZero_data()
{
    addRowPerFunction();
}

void TestSettings::disconnectedPrinterAnswersZero()
{
    QFETCH(int, function);
    // Keys left out keep their defaults, so the port still opens and conectada alone decides the
    // answer.
    QVERIFY(folders->writeIni("[impresora]\nconectada = 0\n"));
    expectFunctionInert(PrinterCalls::everyFunction().at(function), 0);
}

void TestSettings::otherPortCannotBeOpened_data()
{
    addRowPerFunction();
}

void TestSettings::otherPortCannotBeOpened()
{
    QFETCH(int, function);
    QVERIFY(folders->writeIni("[impresora]\npuerto = COM1\n"));
    expectFunctionInert(PrinterCalls::everyFunction().at(function), -5);
}

void TestSettings::forcedCodeIsReturned_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("code");
    // One code per function, matched by position: twelve codes serve at most twelve functions, and
    // a further function needs a further code, or at(i) runs past the end. 1 is absent because it
    // means normal behaviour; 42 and -99 show that a code need not be one the printer gives by
    // itself.
    const QList<int> codes = {-6, -26, 0, -7, -2, -8, -1, -5, -4, 42, -6, -99};
    for (int i = 0; i < PrinterCalls::everyFunction().size(); ++i)
        QTest::addRow("%s", PrinterCalls::everyFunction().at(i).name) << i << codes.at(i);
}

void TestSettings::forcedCodeIsReturned()
{
    QFETCH(int, function);
    QFETCH(int, code);
    const NamedCall &forced = PrinterCalls::everyFunction().at(function);
    QVERIFY(folders->writeIni("[retornos]\n" + QByteArray(forced.name) + " = " +
                              QByteArray::number(code) + "\n"));
    expectFunctionInert(forced, code);

    // Only the named function is affected.
    const NamedCall &other = PrinterCalls::everyFunction().at(function == 0 ? 1 : 0);
    QByteArray answers(PrinterCalls::answersSize, '#');
    QCOMPARE(other.call(answers.data()), 1);
}

void TestSettings::forcedOneIsTheNormalAnswer()
{
    // The value is read as a number, not compared as text, so "1", "01" and "+1" all mean the
    // normal answer. The calls below must therefore do their work, down to the header being stored
    // and read back, and not merely return 1.
    QVERIFY(folders->writeIni("[impresora]\nserial = KV42\n[retornos]\n"
                              "Korvelan_FI_NumeroSerieMFD = 1\n"
                              "Korvelan_FI_ProgramaClicheMFD = 01\n"
                              "Korvelan_FI_ClichePropietario = +1\n"));
    AnswerBuffer serial(KORVFI32_SERIAL_CAPACITY);
    QCOMPARE(Korvelan_FI_NumeroSerieMFD(serial.data()), 1);
    QCOMPARE(serial.text(), AnswerBuffer::padded("KV42", KORVFI32_SERIAL_CAPACITY));
    QVERIFY(serial.terminatedAtCapacity());

    QCOMPARE(Korvelan_FI_ProgramaClicheMFD("OTRA TIENDA\n"), 1);
    AnswerBuffer header(KORVFI32_HEADER_CAPACITY);
    QCOMPARE(Korvelan_FI_ClichePropietario(header.data()), 1);
    QCOMPARE(header.text(), AnswerBuffer::padded("OTRA TIENDA", KORVFI32_HEADER_CAPACITY));
}

void TestSettings::iniOverItsLimitIsRefused_data()
{
    // 16384 bytes is the largest ini accepted. The far larger size catches a reader that notices
    // one extra byte but not many.
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<int>("expected");
    QTest::addRow("at the limit") << qsizetype(16384) << 1;
    QTest::addRow("one byte over") << qsizetype(16385) << -4;
    QTest::addRow("far over") << qsizetype(40000) << -4;
}

void TestSettings::iniOverItsLimitIsRefused()
{
    // Comments fill it up, so that any part read from its start is a valid ini too.
    QFETCH(qsizetype, size);
    QFETCH(int, expected);
    QByteArray ini = "[impresora]\nserial = KV42\n";
    const QByteArray comment = "; " + QByteArray(97, 'x') + "\n";
    // Adds lines of 100 bytes while at least 103 remain, so the last line always has room for its
    // "; " and line feed. For 16384: 26 bytes of settings, 163 full lines, then 58 bytes left,
    // filled with 55 x's and those three.
    while (size - ini.size() >= comment.size() + 3)
        ini += comment;
    ini += "; " + QByteArray(size - ini.size() - 3, 'x') + "\n";
    QCOMPARE(ini.size(), size);
    QVERIFY(folders->writeIni(ini));

    AnswerBuffer serial(20);
    QCOMPARE(Korvelan_FI_NumeroSerieMFD(serial.data()), expected);
    // Holds both ways: the buffer must be written when the ini is accepted and left alone when it
    // is refused.
    QCOMPARE(serial.untouched(), expected != 1);
    // A refused ini stays as its owner wrote it; the driver must not replace it with the default.
    QCOMPARE(folders->ini(), ini);
}

void TestSettings::badIniGivesMinusFour_data()
{
    // Each row breaks one rule, and that is enough for every function to answer -4, even one the
    // faulty line does not concern. Several rows would pass in a more lenient ini reader, which is
    // why they are listed.
    QTest::addColumn<QByteArray>("ini");
    QTest::addRow("unclosed section") << QByteArray("[impresora\npuerto = virtual\n");
    QTest::addRow("line without equals") << QByteArray("[impresora]\npuerto\n");
    QTest::addRow("key before any section") << QByteArray("puerto = virtual\n");
    QTest::addRow("unknown section") << QByteArray("[otra]\nclave = 1\n");
    QTest::addRow("unknown key") << QByteArray("[impresora]\ncolor = azul\n");
    QTest::addRow("unknown function") << QByteArray("[retornos]\nKorvelan_FI_Otra = 1\n");
    QTest::addRow("key in the wrong section") << QByteArray("[retornos]\nconectada = 1\n");
    QTest::addRow("conectada maybe") << QByteArray("[impresora]\nconectada = maybe\n");
    QTest::addRow("conectada empty") << QByteArray("[impresora]\nconectada =\n");
    QTest::addRow("serial empty") << QByteArray("[impresora]\nserial =\n");
    // One character over the limit of 20 that the default ini states.
    QTest::addRow("serial of 21") << QByteArray("[impresora]\nserial = " + QByteArray(21, '7') +
                                                "\n");
    QTest::addRow("espera negative") << QByteArray("[impresora]\nespera = -1\n");
    QTest::addRow("espera beyond a minute") << QByteArray("[impresora]\nespera = 60001\n");
    QTest::addRow("espera in seconds") << QByteArray("[impresora]\nespera = 1s\n");
    QTest::addRow("espera empty") << QByteArray("[impresora]\nespera =\n");
    QTest::addRow("code not a number") << QByteArray("[retornos]\nKorvelan_FI_RUCDV = abc\n");
    QTest::addRow("code with a tail") << QByteArray("[retornos]\nKorvelan_FI_RUCDV = -6x\n");
    // One more than the largest 32-bit int, so a conversion that wraps or clamps instead of
    // failing is caught.
    QTest::addRow("code beyond int") << QByteArray("[retornos]\nKorvelan_FI_RUCDV = 2147483648\n");
    // A reader with a line limit takes the tail of a long comment for a line of its own.
    QTest::addRow("line longer than 200")
        << QByteArray("[impresora]\n; " + QByteArray(197, 'x') + "conectada = 0\n");
    // The explicit length of 29 keeps the zero byte and what follows it. Built from the literal
    // alone, the array would end after "conectada = 1", which is a valid ini.
    QTest::addRow("zero byte") << QByteArray("[impresora]\nconectada = 1\0 0\n", 29);
    // Some ini readers join an indented line to the value above it; here a key or value may not be
    // indented, although a comment may, as iniFormsAreRead_data() shows.
    QTest::addRow("indented continuation") << QByteArray("[impresora]\nconectada = 1\n  0\n");
    QTest::addRow("indented key") << QByteArray("[impresora]\n conectada = 1\n");
    QTest::addRow("key given twice") << QByteArray("[impresora]\nconectada = 1\nconectada = 0\n");
    // The second key is refused even though the first is empty and so asks for nothing.
    QTest::addRow("function given twice")
        << QByteArray("[retornos]\nKorvelan_FI_RUCDV =\nKorvelan_FI_RUCDV = -6\n");
    // Repeating a section is an error in itself: no key is repeated here, and each line would be
    // valid alone.
    QTest::addRow("section given twice")
        << QByteArray("[impresora]\nserial = KV1\n[retornos]\n[impresora]\nconectada = 0\n");
    QTest::addRow("colon for equals") << QByteArray("[impresora]\nconectada: 0\n");
    QTest::addRow("hash comment") << QByteArray("[impresora]\n# conectada = 0\n");
    QTest::addRow("carriage return inside a line") << QByteArray("[impresora]\nserial = KV\r1\n");
}

void TestSettings::badIniGivesMinusFour()
{
    QFETCH(QByteArray, ini);
    QVERIFY(folders->writeIni(ini));
    expectEveryFunctionInert(-4);
    // The comparison comes after all the calls, so a single one that rewrote the bad file would be
    // noticed.
    QCOMPARE(folders->ini(), ini);
}

void TestSettings::iniFormsAreRead_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("serial");
    // A carriage return is accepted just before the line feed; inside a line it makes the ini
    // invalid, as the last row of badIniGivesMinusFour_data() has it.
    QTest::addRow("CR LF line ends")
        << QByteArray("[impresora]\r\nserial = KV42\r\nconectada = 1\r\n") << QByteArray("KV42");
    QTest::addRow("byte order mark")
        << QByteArray("\xEF\xBB\xBF[impresora]\nserial = KV42\n") << QByteArray("KV42");
    // A semicolon after white space starts a comment even behind a section or a value, so "KV42 ;
    // x" gives KV42. The last row is the counterpart: with no space before it, the semicolon
    // belongs to the value.
    QTest::addRow("comments and blank lines")
        << QByteArray("; ajustes\n\n[impresora] ; puerto\n  ; sangrado\n\t\nserial = KV42 ; x\n")
        << QByteArray("KV42");
    QTest::addRow("no line feed at the end")
        << QByteArray("[impresora]\nserial = KV42") << QByteArray("KV42");
    // "; " and 198 x's make exactly 200 characters, line feed not counted: the longest line
    // accepted.
    QTest::addRow("line of 200") << QByteArray("[impresora]\nserial = KV42\n; " +
                                               QByteArray(198, 'x') + "\n")
                                 << QByteArray("KV42");
    QTest::addRow("semicolon inside a value")
        << QByteArray("[impresora]\nserial=KV42;1\n") << QByteArray("KV42;1");
}

void TestSettings::iniFormsAreRead()
{
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, serial);
    QVERIFY(folders->writeIni(ini));
    AnswerBuffer answer(KORVFI32_SERIAL_CAPACITY);
    QCOMPARE(Korvelan_FI_NumeroSerieMFD(answer.data()), 1);
    QCOMPARE(answer.text(), AnswerBuffer::padded(serial, KORVFI32_SERIAL_CAPACITY));
}

void TestSettings::unusableIniPathGivesMinusFour_data()
{
    // Each row fills one of the two columns and leaves the other empty, which the test takes as
    // nothing to create.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    // A folder where the ini should be cannot be read; a file where the config folder should
    // be makes writing the default ini impossible.
    const QString configFolder = PrinterFolders::configFolder;
    QTest::addRow("ini is a folder") << configFolder + "/korvfi32.ini" << QString();
    QTest::addRow("config home is a file") << QString() << configFolder.section('/', 0, 0);
}

void TestSettings::unusableIniPathGivesMinusFour()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    // The whole tree under the first part of the config path has to go, since the ini that init()
    // left there would otherwise keep the folder or file below from taking its place.
    QVERIFY(QDir(folders->path(QString(PrinterFolders::configFolder).section('/', 0, 0)))
                .removeRecursively());
    QVERIFY(folder.isEmpty() || QDir().mkpath(folders->path(folder)));
    QVERIFY(file.isEmpty() || PrinterFolders::write(folders->path(file), "not a folder"));
    expectEveryFunctionInert(-4);
}

void TestSettings::checksComeInOrder_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("corruptMemory");
    QTest::addColumn<int>("expected");
    // Each row holds the fault it is named for together with later ones, so the code returned
    // tells which check came first. Read downwards the order is settings (-4), port (-5),
    // connection (0), forced code (-6), memory (-1), arguments (-2).
    const QByteArray forced = "[retornos]\nKorvelan_FI_RUCDV = -6\n";
    QTest::addRow("settings before port")
        << QByteArray("[impresora]\npuerto = COM1\nconectada = maybe\n") << true << -4;
    QTest::addRow("port before connection")
        << QByteArray("[impresora]\npuerto = COM1\nconectada = 0\n") << true << -5;
    QTest::addRow("connection before forced code")
        << QByteArray("[impresora]\nconectada = 0\n" + forced) << true << 0;
    QTest::addRow("forced code before memory") << forced << true << -6;
    QTest::addRow("memory before arguments") << QByteArray() << true << -1;
    QTest::addRow("arguments") << QByteArray() << false << -2;
}

void TestSettings::checksComeInOrder()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, corruptMemory);
    QFETCH(int, expected);
    QVERIFY(folders->writeIni(ini));
    // Changing one letter of the stored text is enough for the memory to be refused with -1. The
    // text comes from what init() programmed; if it held no TIENDA, nothing would be corrupted.
    if (corruptMemory)
        QVERIFY(folders->writeMemory(folders->memory().replace("TIENDA", "TIENDO")));
    const QByteArray memory = folders->memory();

    // The blank first argument is invalid in every row, so -2 shows up once no earlier check has
    // answered.
    QCOMPARE(Korvelan_FI_RUCDV("   ", "45", "CLAVE"), expected);
    // A corrupt memory must be left as found too, not repaired or reset by the refused call.
    QCOMPARE(folders->memory(), memory);
}

void TestSettings::iniPathIsTheFileRead_data()
{
    // Bytes beyond those of the path and its ending zero.
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("expected");
    QTest::addRow("room to spare") << 10 << 1;
    QTest::addRow("just fits") << 0 << 1;
    QTest::addRow("one byte short") << -1 << 0;
}

void TestSettings::iniPathIsTheFileRead()
{
    QFETCH(int, room);
    QFETCH(int, expected);
    const QByteArray path = QFile::encodeName(QDir::toNativeSeparators(folders->iniPath()));
    // A room of 0 gives the path and its ending zero exactly; -1 leaves space for the path but not
    // for the zero, which must count as too small.
    QByteArray given(path.size() + 1 + room, '#');

    QCOMPARE(korvfi32_ini_path(given.data(), int(given.size())), expected);
    // Never cut short: that would name another file.
    QCOMPARE(QByteArray(given.constData()), expected == 1 ? path : QByteArray());
}

void TestSettings::iniPathNeedsABufferAndAFolder()
{
    // With a size of 0 not even an ending zero may be written, so the single byte has to survive.
    char untouched = '#';
    QCOMPARE(korvfi32_ini_path(&untouched, 0), 0);
    QCOMPARE(untouched, '#');
    QCOMPARE(korvfi32_ini_path(nullptr, 100), 0);

#ifdef Q_OS_WIN
    const QList<const char *> variables = {"LOCALAPPDATA"};
#else
    // Both must be unset, because HOME is the usual fallback when XDG_CONFIG_HOME is missing.
    const QList<const char *> variables = {"XDG_CONFIG_HOME", "HOME"};
#endif
    QList<QByteArray> kept;
    for (const char *variable : variables) {
        kept << qgetenv(variable);
        qunsetenv(variable);
    }
    QByteArray path(100, '#');
    // The answer is kept and checked after the variables are put back: a QCOMPARE that failed in
    // between would return at once and leave the tests that follow without their folders.
    const int answer = korvfi32_ini_path(path.data(), int(path.size()));
    for (int i = 0; i < variables.size(); ++i)
        qputenv(variables[i], kept[i]);
    QCOMPARE(answer, 0);
    QCOMPARE(path[0], '\0');
}

void TestSettings::everyCallWaitsFirst_data()
{
    QTest::addColumn<int>("function");
    // Appended right after the espera line, so it has to be a key of [impresora].
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("expected");
    for (int i = 0; i < PrinterCalls::everyFunction().size(); ++i) {
        const char *name = PrinterCalls::everyFunction().at(i).name;
        QTest::addRow("%s", name) << i << QByteArray() << 1;
        // An unplugged printer answers when the link gives up, not at once.
        QTest::addRow("%s unplugged", name) << i << QByteArray("conectada = 0\n") << 0;
    }
}

void TestSettings::everyCallWaitsFirst()
{
    QFETCH(int, function);
    QFETCH(QByteArray, ini);
    QFETCH(int, expected);
    // Long enough to stand out from a call that does not wait, yet short because two rows per
    // function each spend it. The bound below comes to 135 ms.
    constexpr int pause = 150;
    QVERIFY(folders->writeIni("[impresora]\nespera = " + QByteArray::number(pause) + "\n" + ini));
    QByteArray answers(PrinterCalls::answersSize, '#');
    QElapsedTimer clock;
    clock.start();

    QCOMPARE(PrinterCalls::everyFunction().at(function).call(answers.data()), expected);

    // A lower bound only, a little under the pause: Windows may wake a sleeper a tick early.
    QVERIFY2(clock.elapsed() >= pause * 9 / 10, qPrintable(QString::number(clock.elapsed())));
}

// Calls that do something visible on the printer left by init: a buffer filled, the memory or
// the paper written (a rate and a currency not stored yet, so that setting them writes).
static const QList<NamedCall> &callsThatAct()
{
    static const QList<NamedCall> calls = [] {
        // A copy, so the two replacements stay out of the list the other tests use. init() has
        // already programmed a rate and a currency, and setting the same values again could leave
        // no trace to detect.
        QList<NamedCall> acting = PrinterCalls::everyFunction();
        for (NamedCall &call : acting) {
            // As a QByteArray the name is compared by its characters; comparing the plain pointers
            // would depend on where the literals are stored.
            const QByteArray name = call.name;
            if (name == "Korvelan_FI_ProgramaAlicuota")
                call.call = [](char *) { return Korvelan_FI_ProgramaAlicuota("1500", 0); };
            else if (name == "Korvelan_FI_CambiaSimboloMoneda")
                call.call = [](char *) { return Korvelan_FI_CambiaSimboloMoneda("B/"); };
        }
        return acting;
    }();
    return calls;
}

void TestSettings::doneCallAnswersWhatTheIniSays_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("expected");
    for (int i = 0; i < callsThatAct().size(); ++i) {
        const QByteArray name = callsThatAct().at(i).name;
        QTest::addRow("%s, poco papel", name.constData())
            << i << QByteArray("[impresora]\npoco_papel = 1\n") << -27;
        QTest::addRow("%s, respuesta perdida", name.constData())
            << i << "[retornos_tras_hacer]\n" + name + " = 0\n"
            << 0;
        // The key named for the function is its answer, a warning's or a normal one.
        QTest::addRow("%s, la clave sobre el poco papel", name.constData())
            << i << "[impresora]\npoco_papel = 1\n[retornos_tras_hacer]\n" + name + " = 1\n"
            << 1;
    }
}

void TestSettings::doneCallAnswersWhatTheIniSays()
{
    QFETCH(int, function);
    QFETCH(QByteArray, ini);
    QFETCH(int, expected);
    QVERIFY(folders->writeIni(ini));
    const QByteArray memory = folders->memory();
    QByteArray answers(PrinterCalls::answersSize, '#');

    QCOMPARE(callsThatAct().at(function).call(answers.data()), expected);

    // One trace is enough, since a function that reads fills its buffer while others write the
    // memory or the paper. This must be worked out before the second call below, which reuses the
    // buffer.
    const bool acted = answers != QByteArray(PrinterCalls::answersSize, '#') ||
                       folders->memory() != memory || QFile::exists(folders->paperPath());
    QVERIFY(acted);
    // Only the function named is affected.
    if (!ini.contains("poco_papel")) {
        const NamedCall &other = PrinterCalls::everyFunction().at(function == 0 ? 1 : 0);
        QCOMPARE(other.call(answers.data()), 1);
    }
}

void TestSettings::failedCallKeepsItsOwnCode_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addRow("poco papel") << QByteArray("[impresora]\npoco_papel = 1\n");
    QTest::addRow("respuesta tras hacer")
        << QByteArray("[retornos_tras_hacer]\nKorvelan_FI_RUCDV = 0\n"
                      "Korvelan_FI_ProgramaClicheMFD = 0\n");
}

// A call that did nothing says why, as any printer's refusal does.
void TestSettings::failedCallKeepsItsOwnCode()
{
    QFETCH(QByteArray, ini);
    // Stores the identity while the ini is still normal, so that a different number below is
    // refused with -26. It works because init() left the identity unset.
    QCOMPARE(Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE1"), 1);
    QVERIFY(folders->writeIni(ini));
    const QByteArray memory = folders->memory();

    // Both refusals would read -27 or 0 if the ini's answer were applied to calls that failed.
    QCOMPARE(Korvelan_FI_RUCDV("155-1-2025", "45", "CLAVE1"), -26);
    QCOMPARE(Korvelan_FI_ProgramaClicheMFD("\x01\n"), -2);
    QCOMPARE(folders->memory(), memory);
}

void TestSettings::answersAfterTheWorkAreReadStrictly_data()
{
    // The keys that act after the work obey the same rules as the rest: values other than 0 or 1,
    // repeats, wrong sections and unknown names spoil the whole ini, and every function answers -4
    // before doing anything.
    QTest::addColumn<QByteArray>("ini");
    QTest::addRow("poco_papel 2") << QByteArray("[impresora]\npoco_papel = 2\n");
    QTest::addRow("poco_papel empty") << QByteArray("[impresora]\npoco_papel =\n");
    QTest::addRow("poco_papel twice")
        << QByteArray("[impresora]\npoco_papel = 0\npoco_papel = 1\n");
    QTest::addRow("poco_papel in the wrong section")
        << QByteArray("[retornos_tras_hacer]\npoco_papel = 1\n");
    QTest::addRow("code not a number")
        << QByteArray("[retornos_tras_hacer]\nKorvelan_FI_RUCDV = cero\n");
    QTest::addRow("unknown function")
        << QByteArray("[retornos_tras_hacer]\nKorvelan_FI_Otra = 0\n");
    QTest::addRow("function twice")
        << QByteArray("[retornos_tras_hacer]\nKorvelan_FI_RUCDV =\nKorvelan_FI_RUCDV = 0\n");
    QTest::addRow("section twice")
        << QByteArray("[retornos_tras_hacer]\n[retornos]\n[retornos_tras_hacer]\n");
    QTest::addRow("section misspelt") << QByteArray("[retornos_tras_hecer]\n");
}

void TestSettings::answersAfterTheWorkAreReadStrictly()
{
    QFETCH(QByteArray, ini);
    QVERIFY(folders->writeIni(ini));
    expectEveryFunctionInert(-4);
}

void TestSettings::pauseOverASecondIsTaken_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("expected");
    QTest::addRow("open port") << QByteArray() << 1;
    // As the ini's comment says: the port is tried, and refused, after the wait.
    QTest::addRow("port COM1") << QByteArray("puerto = COM1\n") << -5;
}

// Whole seconds and the milliseconds left over are both waited.
void TestSettings::pauseOverASecondIsTaken()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, expected);
    // 1200 ms splits into one second and 200 ms. The bound is 1080 ms, so waiting just the second,
    // or just the remainder, fails.
    constexpr int pause = 1200;
    QVERIFY(folders->writeIni("[impresora]\nespera = " + QByteArray::number(pause) + "\n" + ini));
    AnswerBuffer serial(KORVFI32_SERIAL_CAPACITY);
    QElapsedTimer clock;
    clock.start();

    QCOMPARE(Korvelan_FI_NumeroSerieMFD(serial.data()), expected);

    QVERIFY2(clock.elapsed() >= pause * 9 / 10, qPrintable(QString::number(clock.elapsed())));
}

#ifndef Q_OS_WIN
namespace {

// True while a call, of this process or another, holds the printer kept in folder. Taken for a
// moment when free, which only delays a call that comes then.
bool printerIsHeld(const QString &folder)
{
    // Close-on-exec keeps a process started meanwhile from inheriting the descriptor, and with it
    // the lock, beyond the close() below.
    const int descriptor = open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // flock() locks belong to the open file, so a fresh open() conflicts with a holder even inside
    // this process. LOCK_NB makes it fail instead of waiting. A folder that cannot be opened
    // counts as not held.
    const bool held = descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    if (descriptor >= 0)
        close(descriptor);
    return held;
}

} // namespace

// The ini's largest pause, a minute, is taken rather than refused, without a minute's wait: a
// caller given it still holds the printer when another caller's wait for it has run out. A
// refused one would answer -4 at once and let the printer go.
void TestSettings::longestPauseIsAccepted()
{
    QVERIFY(folders->writeIni("[impresora]\nespera = 60000\n"));
    PrinterChild slow;
    QVERIFY(slow.start({"primera"}));
    // This process's calls share the printer's state, not its pause.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folders->path("sin_espera")));
    slow.go();
    // Waits until the child really holds the printer, since calling earlier could win the lock and
    // answer 1. If the child ends first, as it would with its pause refused, the loop stops too
    // and the call below finds the printer free.
    while (!printerIsHeld(folders->path(PrinterFolders::stateFolder)) && !slow.endsWithin(1)) {
    }
    AnswerBuffer serial(KORVFI32_SERIAL_CAPACITY);

    // -6 is the answer of a caller that gave up waiting for the printer, and so the proof that the
    // child is still in its pause.
    QCOMPARE(Korvelan_FI_NumeroSerieMFD(serial.data()), -6);
}
#endif

// Uses a QCoreApplication, so the tests run without a display. The .moc include that follows is
// needed because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_korvfi32_settings.moc"
