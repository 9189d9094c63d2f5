// Programming the virtual printer through its twelve functions and reading it back.
#include "answerbuffer.h"
#include "korvfi32/korvfi32.h"
#include "printercalls.h"
#include "printerfolders.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

// The capacities count the characters of an answer and not the zero that ends it: a new printer
// answers cgcCapacity spaces for its number.
constexpr qsizetype cgcCapacity = KORVFI32_CGC_CAPACITY;
constexpr qsizetype ieCapacity = KORVFI32_IE_CAPACITY;
constexpr qsizetype serialCapacity = KORVFI32_SERIAL_CAPACITY;
constexpr qsizetype headerCapacity = KORVFI32_HEADER_CAPACITY;
// A header or receipt line may have 48 characters. The rows with 48 are accepted and those with 49
// refused.
constexpr qsizetype lineWidth = 48;

// What one identity call leaves behind. The return value is kept beside the texts so that a test
// can check them separately; terminated holds only if both buffers end where they should.
struct Identity
{
    int result;
    QByteArray cgc;
    QByteArray ie;
    bool terminated;
};

Identity readIdentity()
{
    AnswerBuffer cgc(cgcCapacity);
    AnswerBuffer ie(ieCapacity);
    int result = Korvelan_FI_CGC_IE(cgc.data(), ie.data());
    return {result, cgc.text(), ie.text(), cgc.terminatedAtCapacity() && ie.terminatedAtCapacity()};
}

QByteArray readHeader()
{
    // Each failure gives a text that no expected header can equal, since those are padded to the
    // full capacity. A comparison then fails and shows the reason in its output.
    AnswerBuffer header(headerCapacity);
    if (Korvelan_FI_ClichePropietario(header.data()) != 1 || !header.terminatedAtCapacity())
        return "(no header)";
    return header.text();
}

// Builds the header as the library answers it: every line filled to 48 columns with no line feed
// between them, and the whole brought to 155. One line gives 48 columns and 107 spaces; four give
// 192, of which the last 37 are cut.
QByteArray headerOf(const QList<QByteArray> &lines)
{
    QByteArray header;
    for (const QByteArray &line : lines)
        header += AnswerBuffer::padded(line, lineWidth);
    return AnswerBuffer::padded(header, headerCapacity);
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and again for each data row,
// so every case starts as a new printer. This matters here because the identity can be written
// once only: a shared memory would make each later row depend on the earlier ones. A function
// ending in _data fills the rows for the one with the same name.
class TestProgramming : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newPrinter();
    void fullProgrammingIsReadBack();
    void stateLivesInTheFiles();
    void identityIsWriteOnce_data();
    void identityIsWriteOnce();
    void invalidArgumentsChangeNothing_data();
    void invalidArgumentsChangeNothing();
    void boundaryArgumentsAreAccepted_data();
    void boundaryArgumentsAreAccepted();
    void ratesAreAListOfSixteen();
    void windows1252RoundTrips();
    void xReportIsAppendedToPaper();
    void homeFolderIsTheFallback_data();
    void homeFolderIsTheFallback();

private:
    // Held by pointer so that it can be built anew for each case. The library calls take no folder
    // argument, so this must exist before the first of them.
    std::unique_ptr<PrinterFolders> folders;
};

void TestProgramming::init()
{
    folders = std::make_unique<PrinterFolders>();
    // A failure here makes Qt Test skip the test function, so no case runs without folders of its
    // own.
    QVERIFY(folders->isValid());
}

void TestProgramming::cleanup()
{
    folders.reset();
}

void TestProgramming::newPrinter()
{
    AnswerBuffer serial(serialCapacity);
    QCOMPARE(Korvelan_FI_NumeroSerieMFD(serial.data()), 1);
    QCOMPARE(serial.text(), AnswerBuffer::padded("KV61000000001", serialCapacity));
    QVERIFY(serial.terminatedAtCapacity());

    // A printer without an identity is not an error: the call succeeds and answers blanks.
    Identity identity = readIdentity();
    QCOMPARE(identity.result, 1);
    QCOMPARE(identity.cgc, QByteArray(cgcCapacity, ' '));
    QCOMPARE(identity.ie, QByteArray(ieCapacity, ' '));
    QVERIFY(identity.terminated);
    QCOMPARE(readHeader(), QByteArray(headerCapacity, ' '));
    // The calls above only read, yet the first use of a printer writes its settings file.
    QVERIFY(QFile::exists(folders->iniPath()));
}

void TestProgramming::fullProgrammingIsReadBack()
{
    const QByteArray fourthLine(lineWidth, 'D');
    QVERIFY(PrinterCalls::programEverythingButIdentity());
    // Overwrites one of the three receipt descriptions; the lines checked in the memory below show
    // that its neighbours keep theirs.
    QCOMPARE(Korvelan_FI_ProgramaDescripcionCompNoFiscal(2, "RECIBO"), 1);
    QCOMPARE(Korvelan_FI_RUCDV("8-NT-1-12345", "67", "CLAVE-SECRETA"), 1);
    // The two line feeds in a row make an empty third line, which must still take its 48 columns.
    // The fourth line has no line feed after it and counts all the same.
    const QByteArray header = "FERRETERIA EL CLAVO\nCALLE 50\n\n" + fourthLine;
    QCOMPARE(Korvelan_FI_ProgramaClicheMFD(header.constData()), 1);

    Identity identity = readIdentity();
    QCOMPARE(identity.result, 1);
    QCOMPARE(identity.cgc, AnswerBuffer::padded("8-NT-1-12345", cgcCapacity));
    QCOMPARE(identity.ie, AnswerBuffer::padded("67", ieCapacity));
    // Three full lines take 144 columns, so only 11 of the fourth fit in 155.
    QCOMPARE(readHeader(), headerOf({"FERRETERIA EL CLAVO", "CALLE 50", "", fourthLine}));

    const QByteArray memory = folders->memory();
    // These values are looked up in the file itself. The line feed belongs to the search: it makes
    // sure that the value ends there, so a third rate after 1000 would fail the check.
    for (const char *line :
         {"clave=CLAVE-SECRETA\n", "comprobante1=NOTA DE CREDITO\n", "comprobante2=RECIBO\n",
          "comprobante3=DEVOLUCION\n", "moneda=B/.\n", "alicuotas=0700,1000\n",
          "reporte_z_automatico=si\n", "hora_limite_z=23\n"})
        QVERIFY2(memory.contains(line), line);
}

void TestProgramming::stateLivesInTheFiles()
{
    QCOMPARE(Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE"), 1);
    QCOMPARE(Korvelan_FI_ProgramaClicheMFD("TIENDA\n"), 1);
    const QByteArray memory = folders->memory();

    // Another printer's folders, given only the memory file: the same printer shows up.
    PrinterFolders elsewhere;
    QVERIFY(elsewhere.writeMemory(memory));
    Identity identity = readIdentity();
    QCOMPARE(identity.result, 1);
    QCOMPARE(identity.cgc, AnswerBuffer::padded("155-1-2024", cgcCapacity));
    QCOMPARE(readHeader(), headerOf({"TIENDA"}));

    // With the file gone, the same process must answer as a new printer at once. An identity kept
    // in memory between calls would show up here.
    QVERIFY(QFile::remove(elsewhere.memoryPath()));
    QCOMPARE(readIdentity().cgc, QByteArray(cgcCapacity, ' '));
}

void TestProgramming::identityIsWriteOnce_data()
{
    QTest::addColumn<PrinterCall>("secondIdentity");
    // The explicit PrinterCall is needed: a row only takes values of the column's registered type,
    // and a bare lambda has a type of its own.
    QTest::addRow("the same") << PrinterCall(
        [] { return Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE"); });
    QTest::addRow("another") << PrinterCall([] { return Korvelan_FI_RUCDV("999", "9", "OTRA"); });
    // On a new printer a blank or null number gives -2. Here both must give -26, so the stored
    // identity is checked before the arguments are.
    QTest::addRow("blank ruc") << PrinterCall([] { return Korvelan_FI_RUCDV("   ", "9", "OTRA"); });
    QTest::addRow("null arguments")
        << PrinterCall([] { return Korvelan_FI_RUCDV(nullptr, nullptr, nullptr); });
}

void TestProgramming::identityIsWriteOnce()
{
    QFETCH(PrinterCall, secondIdentity);
    QCOMPARE(Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE"), 1);
    const QByteArray memory = folders->memory();

    QCOMPARE(secondIdentity(), -26);
    QCOMPARE(folders->memory(), memory);
    Identity identity = readIdentity();
    QCOMPARE(identity.cgc, AnswerBuffer::padded("155-1-2024", cgcCapacity));
    QCOMPARE(identity.ie, AnswerBuffer::padded("45", ieCapacity));
}

void TestProgramming::invalidArgumentsChangeNothing_data()
{
    // Static because the lambdas below run after this function has returned; it also lets them use
    // the buffer without capturing it.
    static char buffer[256];
    QTest::addColumn<PrinterCall>("call");
    // The parameter type turns each lambda into a PrinterCall. The name goes through "%s" because
    // addRow() reads its first argument as a format.
    auto row = [](const char *name, PrinterCall call) { QTest::addRow("%s", name) << call; };
    row("ruc null", [] { return Korvelan_FI_RUCDV(nullptr, "45", "C"); });
    row("ruc empty", [] { return Korvelan_FI_RUCDV("", "45", "C"); });
    row("ruc blank", [] { return Korvelan_FI_RUCDV("    ", "45", "C"); });
    // The temporary array lives until the end of the full expression, so the pointer stays valid
    // for the whole call.
    row("ruc of 26", [] { return Korvelan_FI_RUCDV(QByteArray(26, '1').constData(), "45", "C"); });
    row("ruc with tab", [] { return Korvelan_FI_RUCDV("155\t1", "45", "C"); });
    row("dv null", [] { return Korvelan_FI_RUCDV("155", nullptr, "C"); });
    row("dv of 3", [] { return Korvelan_FI_RUCDV("155", "456", "C"); });
    row("dv with line feed", [] { return Korvelan_FI_RUCDV("155", "4\n", "C"); });
    row("clave null", [] { return Korvelan_FI_RUCDV("155", "45", nullptr); });
    row("clave of 21",
        [] { return Korvelan_FI_RUCDV("155", "45", QByteArray(21, 'C').constData()); });
    row("clock null", [] { return Korvelan_FI_FechaHora(nullptr, 0); });
    // The clock is twelve digits: day, month, two-digit year, hour, minute, second. These rows
    // break the length by one either way, then the digits at the right length.
    row("clock of 11 digits", [] { return Korvelan_FI_FechaHora("01012512000", 0); });
    row("clock of 13 digits", [] { return Korvelan_FI_FechaHora("0101251200000", 0); });
    row("clock with a letter", [] { return Korvelan_FI_FechaHora("01012512000a", 0); });
    row("31 February", [] { return Korvelan_FI_FechaHora("310225120000", 0); });
    // 2025 is not a leap year; the same day in 2024 is among the accepted rows.
    row("29 February 2025", [] { return Korvelan_FI_FechaHora("290225120000", 0); });
    row("31 April", [] { return Korvelan_FI_FechaHora("310425120000", 0); });
    row("day 00", [] { return Korvelan_FI_FechaHora("000125120000", 0); });
    row("month 13", [] { return Korvelan_FI_FechaHora("011325120000", 0); });
    row("hour 24", [] { return Korvelan_FI_FechaHora("010125240000", 0); });
    row("minute 60", [] { return Korvelan_FI_FechaHora("010125126000", 0); });
    row("second 60", [] { return Korvelan_FI_FechaHora("010125120060", 0); });
    row("clock flag 1", [] { return Korvelan_FI_FechaHora("010125120000", 1); });
    row("receipt 0", [] { return Korvelan_FI_ProgramaDescripcionCompNoFiscal(0, "NOTA"); });
    row("receipt 4", [] { return Korvelan_FI_ProgramaDescripcionCompNoFiscal(4, "NOTA"); });
    row("receipt empty", [] { return Korvelan_FI_ProgramaDescripcionCompNoFiscal(1, ""); });
    row("receipt null", [] { return Korvelan_FI_ProgramaDescripcionCompNoFiscal(1, nullptr); });
    row("receipt of 49", [] {
        return Korvelan_FI_ProgramaDescripcionCompNoFiscal(1, QByteArray(49, 'N').constData());
    });
    row("receipt with DEL", [] { return Korvelan_FI_ProgramaDescripcionCompNoFiscal(1, "A\x7f"); });
    row("currency empty", [] { return Korvelan_FI_CambiaSimboloMoneda(""); });
    row("currency of 5", [] { return Korvelan_FI_CambiaSimboloMoneda("BALBO"); });
    row("currency null", [] { return Korvelan_FI_CambiaSimboloMoneda(nullptr); });
    row("currency with CR", [] { return Korvelan_FI_CambiaSimboloMoneda("B\r"); });
    row("rate 7", [] { return Korvelan_FI_ProgramaAlicuota("7", 0); });
    row("rate 07a0", [] { return Korvelan_FI_ProgramaAlicuota("07a0", 0); });
    row("rate of 5 digits", [] { return Korvelan_FI_ProgramaAlicuota("07000", 0); });
    row("rate null", [] { return Korvelan_FI_ProgramaAlicuota(nullptr, 0); });
    row("rate flag 2", [] { return Korvelan_FI_ProgramaAlicuota("0700", 2); });
    row("z flag 2", [] { return Korvelan_FI_ActivaDesactivaReporteZAutomatico(2); });
    row("z flag -1", [] { return Korvelan_FI_ActivaDesactivaReporteZAutomatico(-1); });
    row("z hour 24", [] { return Korvelan_FI_HoraLimiteReporteZ("24"); });
    row("z hour 7", [] { return Korvelan_FI_HoraLimiteReporteZ("7"); });
    row("z hour 007", [] { return Korvelan_FI_HoraLimiteReporteZ("007"); });
    row("z hour null", [] { return Korvelan_FI_HoraLimiteReporteZ(nullptr); });
    row("header of 5 lines", [] { return Korvelan_FI_ProgramaClicheMFD("A\nB\nC\nD\nE"); });
    // The line feed after D only ends the fourth line, and the next one ends a fifth, empty line.
    // With a single line feed the same header is accepted.
    row("header with a 5th empty line",
        [] { return Korvelan_FI_ProgramaClicheMFD("A\nB\nC\nD\n\n"); });
    row("header line of 49", [] {
        return Korvelan_FI_ProgramaClicheMFD(("A\n" + QByteArray(49, 'L') + "\n").constData());
    });
    row("header with CR LF", [] { return Korvelan_FI_ProgramaClicheMFD("A\r\nB\r\n"); });
    row("header with tab", [] { return Korvelan_FI_ProgramaClicheMFD("A\tB\n"); });
    row("header null", [] { return Korvelan_FI_ProgramaClicheMFD(nullptr); });
    // One pointer is null and the other good, so each parameter's own check is tested.
    row("cgc buffer null", [] { return Korvelan_FI_CGC_IE(nullptr, buffer); });
    row("ie buffer null", [] { return Korvelan_FI_CGC_IE(buffer, nullptr); });
    row("serial buffer null", [] { return Korvelan_FI_NumeroSerieMFD(nullptr); });
    row("header buffer null", [] { return Korvelan_FI_ClichePropietario(nullptr); });
}

// Every row must give -2 and leave the memory byte for byte as it was.
void TestProgramming::invalidArgumentsChangeNothing()
{
    QFETCH(PrinterCall, call);
    // The identity is left out on purpose: once it is stored, the rows for the taxpayer number
    // would answer -26 and never reach the argument checks.
    QVERIFY(PrinterCalls::programEverythingButIdentity());
    const QByteArray memory = folders->memory();
    // Two missing files would also compare equal, so there must be something to lose.
    QVERIFY(!memory.isEmpty());

    QCOMPARE(call(), -2);
    QCOMPARE(folders->memory(), memory);
}

void TestProgramming::boundaryArgumentsAreAccepted_data()
{
    QTest::addColumn<PrinterCall>("call");
    auto row = [](const char *name, PrinterCall call) { QTest::addRow("%s", name) << call; };
    row("29 February 2024", [] { return Korvelan_FI_FechaHora("290224120000", 0); });
    // A year divisible by 100 is a leap year only if 400 divides it too, as it does 2000.
    row("29 February 2000", [] { return Korvelan_FI_FechaHora("290200120000", 0); });
    // The two-digit year always means 20xx, so 99 is 2099 and 00 is 2000.
    row("last second of 2099", [] { return Korvelan_FI_FechaHora("311299235959", 0); });
    row("first second of 2000", [] { return Korvelan_FI_FechaHora("010100000000", 0); });
    row("ruc 25, dv 2, clave 20", [] {
        return Korvelan_FI_RUCDV(QByteArray(25, '1').constData(), "99",
                                 QByteArray(20, 'C').constData());
    });
    // Only a number made of nothing but spaces is refused. The other two arguments may be empty,
    // though not null.
    row("ruc with spaces, empty dv and clave", [] { return Korvelan_FI_RUCDV(" 155 ", "", ""); });
    row("receipt 3 of 48", [] {
        return Korvelan_FI_ProgramaDescripcionCompNoFiscal(3, QByteArray(48, 'N').constData());
    });
    row("currency of 4", [] { return Korvelan_FI_CambiaSimboloMoneda("USD$"); });
    row("currency of 1", [] { return Korvelan_FI_CambiaSimboloMoneda("$"); });
    row("rate 0000", [] { return Korvelan_FI_ProgramaAlicuota("0000", 0); });
    row("rate 9999 flag 1", [] { return Korvelan_FI_ProgramaAlicuota("9999", 1); });
    row("z hour 00", [] { return Korvelan_FI_HoraLimiteReporteZ("00"); });
    row("z hour 23", [] { return Korvelan_FI_HoraLimiteReporteZ("23"); });
    row("z report off", [] { return Korvelan_FI_ActivaDesactivaReporteZAutomatico(1); });
    row("header of 4 lines ending in LF",
        [] { return Korvelan_FI_ProgramaClicheMFD("A\nB\nC\nD\n"); });
    row("header of 4 empty lines", [] { return Korvelan_FI_ProgramaClicheMFD("\n\n\n\n"); });
    // Unlike a receipt description or a currency symbol, the header may be empty.
    row("header empty", [] { return Korvelan_FI_ProgramaClicheMFD(""); });
    row("header line of 48",
        [] { return Korvelan_FI_ProgramaClicheMFD(QByteArray(48, 'L').constData()); });
}

// Runs on a new printer, so the rows that set an identity are the first to do so.
void TestProgramming::boundaryArgumentsAreAccepted()
{
    QFETCH(PrinterCall, call);
    QCOMPARE(call(), 1);
    // What was stored at its limit must read back as a valid memory.
    QCOMPARE(readIdentity().result, 1);
}

void TestProgramming::ratesAreAListOfSixteen()
{
    for (int percent = 1; percent <= 16; ++percent) {
        // Rates are hundredths of a percent in four digits: 1 gives "0100" and 16 gives "1600".
        const QByteArray rate = QByteArray::number(percent * 100).rightJustified(4, '0');
        QCOMPARE(Korvelan_FI_ProgramaAlicuota(rate.constData(), 0), 1);
    }
    const QByteArray memory = folders->memory();

    // The list is full now. A rate it already holds is still accepted, even with the other flag,
    // and adds nothing; a seventeenth is refused with -1, not the -2 of a malformed one.
    QCOMPARE(Korvelan_FI_ProgramaAlicuota("0500", 1), 1);
    QCOMPARE(Korvelan_FI_ProgramaAlicuota("1700", 0), -1);
    QCOMPARE(folders->memory(), memory);
}

// Text passes through as single bytes, one to a column. The two-letter verifier shows it: it is 2
// bytes here, the most allowed, but would be 4 in UTF-8. The company literal is split because a
// hex escape takes in every hex digit after it, and the letter "a" is one.
void TestProgramming::windows1252RoundTrips()
{
    // "Compañía Ñandú" and "ñé" in Windows-1252.
    const QByteArray company = "Compa\xf1\xed"
                               "a \xd1"
                               "and\xfa";
    const QByteArray ruc = "\xd1"
                           "-155-\xe9";
    QCOMPARE(Korvelan_FI_ProgramaClicheMFD((company + "\n" + company).constData()), 1);
    QCOMPARE(Korvelan_FI_RUCDV(ruc.constData(), "\xf1\xe9", company.constData()), 1);

    QCOMPARE(readHeader(), headerOf({company, company}));
    Identity identity = readIdentity();
    QCOMPARE(identity.cgc, AnswerBuffer::padded(ruc, cgcCapacity));
    QCOMPARE(identity.ie, AnswerBuffer::padded("\xf1\xe9", ieCapacity));
    QVERIFY(folders->memory().contains("\nclave=" + company + "\n"));
}

void TestProgramming::xReportIsAppendedToPaper()
{
    QCOMPARE(Korvelan_FI_ProgramaClicheMFD("FERRETERIA EL CLAVO\nCALLE 50\n"), 1);
    QCOMPARE(Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE"), 1);
    QCOMPARE(Korvelan_FI_ProgramaAlicuota("0700", 0), 1);
    QCOMPARE(Korvelan_FI_ProgramaAlicuota("1050", 0), 1);
    // Sets the printer's clock, so the date on the report does not depend on the day of the run.
    // Half past ten is also far from midnight.
    QCOMPARE(Korvelan_FI_FechaHora("150625103000", 0), 1);

    QCOMPARE(Korvelan_FI_LecturaX(), 1);
    const QByteArray first = folders->paper();
    QCOMPARE(Korvelan_FI_LecturaX(), 1);
    const QByteArray paper = folders->paper();

    // The old paper must survive as the beginning of the new one. That would also hold if the
    // second report printed nothing, hence the count of two.
    QVERIFY(paper.startsWith(first));
    QCOMPARE(paper.count("LECTURA X"), 2);
    for (const char *text : {"FERRETERIA EL CLAVO\nCALLE 50\n", "155-1-2024", "DV: 45",
                             "KV61000000001", " 7.00 %", " 10.50 %", "15/06/2025"})
        QVERIFY2(first.contains(text), text);
}

void TestProgramming::homeFolderIsTheFallback_data()
{
    // Null: the variables are unset.
    QTest::addColumn<QByteArray>("value");
    QTest::addRow("XDG variables unset") << QByteArray();
    QTest::addRow("XDG variables empty") << QByteArray("");
    // The XDG rules ask to ignore a relative folder, which would give each working folder a
    // fiscal memory of its own.
    QTest::addRow("XDG variables relative") << QByteArray("relativa");
}

void TestProgramming::homeFolderIsTheFallback()
{
    QFETCH(QByteArray, value);
    const QByteArray home = qgetenv("HOME");
    const QString workingFolder = QDir::currentPath();
    // A failed check returns from the function at once, so the restoring is left to a guard. It
    // also moves the process out of the test's folder before cleanup() lets go of it.
    auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        QDir::setCurrent(workingFolder);
    });
    qputenv("HOME", QFile::encodeName(folders->path("home")));
    QVERIFY(QDir().mkpath(folders->path("trabajo")));
    // An empty working folder, so that anything written relative to it shows in the last check.
    QVERIFY(QDir::setCurrent(folders->path("trabajo")));
#ifdef Q_OS_WIN
    // Windows has no such fallback: without a %LOCALAPPDATA% on a drive there is no printer.
    const char *variables[] = {"LOCALAPPDATA"};
#else
    const char *variables[] = {"XDG_CONFIG_HOME", "XDG_STATE_HOME"};
#endif
    for (const char *variable : variables) {
        // isNull() and not isEmpty(), which would treat the unset and the empty row alike.
        if (value.isNull())
            qunsetenv(variable);
        else
            qputenv(variable, value);
    }

#ifdef Q_OS_WIN
    QCOMPARE(Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE"), -4);
    QVERIFY(QDir(folders->path("home")).isEmpty());
#else
    QCOMPARE(Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE"), 1);
    QVERIFY(QFile::exists(folders->path("home/.config/korvfi32/korvfi32.ini")));
    QVERIFY(PrinterFolders::read(folders->path("home/.local/state/korvfi32/memoria.txt"))
                .contains("ruc=155-1-2024\n"));
#endif
    // Had the relative value been followed, a folder named relativa would now be here.
    QVERIFY(QDir(folders->path("trabajo")).isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProgramming)
#include "tst_korvfi32_programming.moc"
