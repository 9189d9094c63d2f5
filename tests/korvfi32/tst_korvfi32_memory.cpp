// The fiscal memory file: a damaged one is never mistaken for a new printer, and a crash while
// writing leaves the old memory or the new one.
#include "answerbuffer.h"
#include "korvfi32.h"
#include "memoryfile.h"
#include "printercalls.h"
#include "printerchild.h"
#include "printerfolders.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using Corruption = std::function<QByteArray(QByteArray)>;

QByteArray taxpayerNumber()
{
    AnswerBuffer cgc(18);
    AnswerBuffer ie(15);
    if (Korvelan_FI_CGC_IE(cgc.data(), ie.data()) != 1)
        return "(unreadable)";
    return cgc.text().trimmed();
}

QByteArray header()
{
    AnswerBuffer header(155);
    if (Korvelan_FI_ClichePropietario(header.data()) != 1)
        return "(unreadable)";
    return header.text();
}

bool isHeaderOfRound(const QByteArray &header, int round)
{
    const QByteArray first = header.left(48);
    const QByteArray second = header.mid(48, 48).trimmed();
    bool isStep = false;
    second.mid(5).toInt(&isStep);
    return first == AnswerBuffer::padded("RONDA " + QByteArray::number(round), 48) &&
           second.startsWith("PASO ") && isStep && header.mid(96).trimmed().isEmpty();
}

} // namespace

Q_DECLARE_METATYPE(Corruption)

class TestMemory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void corruptMemoryStopsEverything_data();
    void corruptMemoryStopsEverything();
    void truncatedMemoryIsNeverANewPrinter();
    void farthestClockOffsetsLoad_data();
    void farthestClockOffsetsLoad();
    void leftoverTemporaryFileIsIgnored();
    void failedSaveKeepsTheOldMemory();
    void unwritablePaperGivesMinusEight();
    void killedWhileProgrammingKeepsAValidMemory();
    void killedWhileFiscalizingIsAllOrNothing();
    void concurrentProgramsLoseNoUpdate();
    void stuckHolderGivesMinusSix();

private:
    void fiscalizeExamplePrinter();

    std::unique_ptr<PrinterFolders> folders;
};

void TestMemory::init()
{
    folders = std::make_unique<PrinterFolders>();
    QVERIFY(folders->isValid());
}

void TestMemory::fiscalizeExamplePrinter()
{
    QVERIFY(PrinterCalls::programEverythingButIdentity());
    QCOMPARE(Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE"), 1);
}

void TestMemory::corruptMemoryStopsEverything_data()
{
    using MemoryFile::resealed;
    QTest::addColumn<Corruption>("corrupt");
    auto row = [](const char *name, Corruption corrupt) { QTest::addRow("%s", name) << corrupt; };
    auto replaced = [](const char *before, QByteArray after) {
        return [=](QByteArray memory) { return resealed(memory.replace(before, after)); };
    };
    row("a byte changed", [](QByteArray memory) { return memory.replace("ruc=155", "ruc=156"); });
    row("a checksum digit changed", [](QByteArray memory) {
        memory[memory.size() - 2] = memory.at(memory.size() - 2) == '0' ? '1' : '0';
        return memory;
    });
    row("checksum in capitals", [](QByteArray memory) {
        const qsizetype checksumStart = memory.lastIndexOf("crc32=");
        return memory.left(checksumStart) + memory.mid(checksumStart).toUpper();
    });
    row("garbage", [](QByteArray) { return QByteArray("\x01\xffno es una memoria\n"); });
    row("empty file", [](QByteArray) { return QByteArray(""); });
    row("text after the checksum", [](QByteArray memory) { return memory + "\n"; });
    row("other format version", replaced("memoria fiscal 1\n", "memoria fiscal 2\n"));
    row("unknown key", replaced("moneda=", "color=azul\nmoneda="));
    row("missing key", replaced("moneda=B/.\n", ""));
    row("repeated key", replaced("moneda=B/.\n", "moneda=B/.\nmoneda=B/.\n"));
    row("keys out of order", replaced("ruc=155-1-2024\ndv=45\n", "dv=45\nruc=155-1-2024\n"));
    row("ruc too long", replaced("ruc=155-1-2024\n", "ruc=" + QByteArray(26, '1') + "\n"));
    row("header line too long",
        replaced("cliche2=CALLE 50\n", "cliche2=" + QByteArray(49, 'L') + "\n"));
    row("control character", replaced("cliche2=CALLE 50", "cliche2=CALLE\t50"));
    row("windows line ends",
        [](QByteArray memory) { return resealed(memory.replace("\n", "\r\n")); });
    row("rate of five digits", replaced("alicuotas=0700,1000", "alicuotas=0700,10000"));
    row("rate repeated", replaced("alicuotas=0700,1000", "alicuotas=0700,0700"));
    row("clock offset not a number", [](QByteArray memory) {
        const qsizetype start = memory.indexOf("desfase_reloj=") + 14;
        return resealed(memory.insert(start, "x"));
    });
    // Korvelan_FI_FechaHora takes 2000-2099 only: these would print the years 5195 and -1142.
    for (const char *offset : {"100000000000", "-100000000000", "4102531201", "-4102531201"}) {
        row(qPrintable(QString("clock offset %1").arg(offset)), [offset](QByteArray memory) {
            const qsizetype start = memory.indexOf("desfase_reloj=") + 14;
            return resealed(memory.replace(start, memory.indexOf('\n', start) - start, offset));
        });
    }
    row("blank taxpayer number", replaced("ruc=155-1-2024\n", "ruc=   \n"));
    row("verifier without a taxpayer", replaced("ruc=155-1-2024\n", "ruc=\n"));
    row("z report neither si nor no",
        replaced("reporte_z_automatico=si", "reporte_z_automatico=1"));
    row("z hour 24", replaced("hora_limite_z=23", "hora_limite_z=24"));
}

void TestMemory::corruptMemoryStopsEverything()
{
    QFETCH(Corruption, corrupt);
    fiscalizeExamplePrinter();
    const QByteArray valid = folders->memory();
    // The forged rows only test the parser if the test's checksum is the library's.
    QCOMPARE(MemoryFile::resealed(valid), valid);

    const QByteArray corrupted = corrupt(valid);
    QVERIFY(corrupted != valid);
    QVERIFY(folders->writeMemory(corrupted));
    for (const NamedCall &function : PrinterCalls::everyFunction()) {
        QByteArray answers(PrinterCalls::answersSize, '#');
        QVERIFY2(function.call(answers.data()) == -1, function.name);
        QVERIFY2(answers == QByteArray(PrinterCalls::answersSize, '#'), function.name);
    }
    QCOMPARE(Korvelan_FI_RUCDV("999-9-9999", "9", "OTRA"), -1);
    QCOMPARE(folders->memory(), corrupted);
    QVERIFY(!QFile::exists(folders->paperPath()));
}

void TestMemory::truncatedMemoryIsNeverANewPrinter()
{
    fiscalizeExamplePrinter();
    const QByteArray valid = folders->memory();
    for (qsizetype length = 0; length < valid.size(); ++length) {
        const QByteArray truncated = valid.left(length);
        QVERIFY(folders->writeMemory(truncated));
        const QByteArray where = "length " + QByteArray::number(length);
        AnswerBuffer cgc(18);
        AnswerBuffer ie(15);
        QVERIFY2(Korvelan_FI_CGC_IE(cgc.data(), ie.data()) == -1, where);
        QVERIFY2(Korvelan_FI_RUCDV("999-9-9999", "9", "OTRA") == -1, where);
        QVERIFY2(folders->memory() == truncated, where);
    }
}

void TestMemory::farthestClockOffsetsLoad_data()
{
    QTest::addColumn<QByteArray>("offset");
    QTest::addRow("ahead") << QByteArray("4102531200");
    QTest::addRow("behind") << QByteArray("-4102531200");
}

void TestMemory::farthestClockOffsetsLoad()
{
    QFETCH(QByteArray, offset);
    fiscalizeExamplePrinter();
    QByteArray memory = folders->memory();
    const qsizetype start = memory.indexOf("desfase_reloj=") + 14;
    memory.replace(start, memory.indexOf('\n', start) - start, offset);
    QVERIFY(folders->writeMemory(MemoryFile::resealed(memory)));

    QCOMPARE(taxpayerNumber(), QByteArray("155-1-2024"));
    QCOMPARE(Korvelan_FI_LecturaX(), 1);
}

void TestMemory::leftoverTemporaryFileIsIgnored()
{
    fiscalizeExamplePrinter();
    const QString temporary = folders->memoryPath() + ".tmp";
    QVERIFY(PrinterFolders::write(temporary, "half a memory"));

    QCOMPARE(taxpayerNumber(), QByteArray("155-1-2024"));
    QCOMPARE(Korvelan_FI_ProgramaClicheMFD("NUEVO\n"), 1);
    QCOMPARE(header(), AnswerBuffer::padded("NUEVO", 155));
    QVERIFY(!QFile::exists(temporary));
}

void TestMemory::failedSaveKeepsTheOldMemory()
{
    fiscalizeExamplePrinter();
    const QByteArray memory = folders->memory();
    // A folder in the temporary file's place makes the save fail.
    QVERIFY(QDir().mkpath(folders->memoryPath() + ".tmp"));

    QCOMPARE(Korvelan_FI_ProgramaClicheMFD("NUEVO\n"), -8);
    QCOMPARE(folders->memory(), memory);
}

void TestMemory::unwritablePaperGivesMinusEight()
{
    fiscalizeExamplePrinter();
    QVERIFY(QDir().mkpath(folders->paperPath()));
    QCOMPARE(Korvelan_FI_LecturaX(), -8);
}

void TestMemory::killedWhileProgrammingKeepsAValidMemory()
{
    fiscalizeExamplePrinter();
    // A fixed seed gives the same kill moments on every run; whatever the moment, only the
    // assertions below may hold.
    QRandomGenerator random(20250615);
    for (int round = 0; round < 40; ++round) {
        PrinterChild child;
        QVERIFY(child.start({"cliche", QString::number(round)}));
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(3000)));
        child.kill();

        QCOMPARE(taxpayerNumber(), QByteArray("155-1-2024"));
        const QByteArray stored = header();
        QVERIFY2(isHeaderOfRound(stored, round), stored);
    }
}

void TestMemory::killedWhileFiscalizingIsAllOrNothing()
{
    QRandomGenerator random(20250616);
    for (int round = 0; round < 20; ++round) {
        PrinterFolders roundFolders;
        PrinterChild child;
        QVERIFY(child.start({"fiscaliza"}));
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(2000)));
        child.kill();

        const QByteArray number = taxpayerNumber();
        QVERIFY2(number.isEmpty() || number == "155-1-2024", number);
    }
}

void TestMemory::concurrentProgramsLoseNoUpdate()
{
    // Each call reads, changes and rewrites the whole memory; without the printer held for the
    // whole call, concurrent programs would overwrite each other's rates.
    constexpr int programs = 4;
    std::array<PrinterChild, programs> children;
    for (int program = 0; program < programs; ++program)
        QVERIFY(children[program].start({"tasas", QString::number(program)}));
    for (PrinterChild &child : children)
        QVERIFY(child.succeeded());

    const QByteArray memory = folders->memory();
    for (int program = 0; program < programs; ++program) {
        for (int i = 0; i < 4; ++i) {
            const QByteArray rate = QByteArray::number(program) + QByteArray::number(i) + "00";
            QVERIFY2(memory.contains(rate), rate);
        }
    }
}

void TestMemory::stuckHolderGivesMinusSix()
{
    fiscalizeExamplePrinter();
    const QByteArray memory = folders->memory();
    PrinterChild holder;
    QVERIFY(holder.start(
        {"retiene", QDir::toNativeSeparators(folders->path(PrinterFolders::stateFolder))}));

    QCOMPARE(Korvelan_FI_ProgramaClicheMFD("NUEVO\n"), -6);
    QCOMPARE(folders->memory(), memory);
    holder.kill();
    QCOMPARE(Korvelan_FI_ProgramaClicheMFD("NUEVO\n"), 1);
}

QTEST_GUILESS_MAIN(TestMemory)
#include "tst_korvfi32_memory.moc"
