// The fiscal memory file: a damaged one is never mistaken for a new printer, a crash while
// writing leaves the old memory or the new one, and the printer is held by one call at a time,
// fairly, whatever the folder's spelling.
#include "answerbuffer.h"
#include "korvfi32/korvfi32.h"
#include "memoryfile.h"
#include "printercalls.h"
#include "printerchild.h"
#include "printerfolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Corruption = std::function<QByteArray(QByteArray)>;

QByteArray taxpayerNumber()
{
    AnswerBuffer cgc(KORVFI32_CGC_CAPACITY);
    AnswerBuffer ie(KORVFI32_IE_CAPACITY);
    if (Korvelan_FI_CGC_IE(cgc.data(), ie.data()) != 1)
        return "(unreadable)";
    return cgc.text().trimmed();
}

QByteArray header()
{
    AnswerBuffer header(KORVFI32_HEADER_CAPACITY);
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

#ifdef Q_OS_WIN
constexpr int spellingRaces = 15;
constexpr int firstCallRounds = 2;
#else
constexpr int spellingRaces = 30;
constexpr int firstCallRounds = 10;
#endif
constexpr int simultaneousFirstCalls = 20;

// This process's environment with variable set to value.
QProcessEnvironment environmentWith(const QString &variable, const QString &value)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(variable, value);
    return environment;
}

// Two spellings of the base folder that hold the one state folder.
QList<QProcessEnvironment> twoSpellings(const PrinterFolders &folders)
{
    const QString root = QDir::cleanPath(folders.path("."));
#ifdef Q_OS_WIN
    // Other capitals and forward slashes: the same folder to Windows, another text.
    return {environmentWith("LOCALAPPDATA", QDir::toNativeSeparators(root)),
            environmentWith("LOCALAPPDATA", root.toUpper())};
#else
    return {environmentWith("XDG_STATE_HOME", root + "/state"),
            environmentWith("XDG_STATE_HOME", root + "/./state")};
#endif
}

} // namespace

Q_DECLARE_METATYPE(Corruption)

class TestMemory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void corruptMemoryStopsEverything_data();
    void corruptMemoryStopsEverything();
    void truncatedMemoryIsNeverANewPrinter();
    void everyChangedByteIsRejected();
    void farthestClockOffsetsLoad_data();
    void farthestClockOffsetsLoad();
    void leftoverTemporaryFileIsIgnored();
    void failedSaveKeepsTheOldMemory();
    void unwritablePaperGivesMinusEight();
    void killedWhileProgrammingKeepsAValidMemory();
    void killedWhileFiscalizingIsAllOrNothing();
    void concurrentProgramsLoseNoUpdate();
    void stuckHolderGivesMinusSix();
    void stuckHolderOfBothFoldersGivesMinusSix();
    void anotherProcessGetsThePrinterAfterMinusSix();
    void busyThreadsNeverGiveMinusSix();
    void simultaneousFirstCallsAllSucceed();
    void twoSpellingsLockAsOne();

private:
    void fiscalizeExamplePrinter();

    std::unique_ptr<PrinterFolders> folders;
};

void TestMemory::init()
{
    folders = std::make_unique<PrinterFolders>();
    QVERIFY(folders->isValid());
}

void TestMemory::cleanup()
{
    folders.reset();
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
    row("key without a taxpayer", replaced("ruc=155-1-2024\ndv=45\n", "ruc=\ndv=\n"));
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
        AnswerBuffer cgc(KORVFI32_CGC_CAPACITY);
        AnswerBuffer ie(KORVFI32_IE_CAPACITY);
        QVERIFY2(Korvelan_FI_CGC_IE(cgc.data(), ie.data()) == -1, where);
        QVERIFY2(Korvelan_FI_RUCDV("999-9-9999", "9", "OTRA") == -1, where);
        QVERIFY2(folders->memory() == truncated, where);
    }
}

void TestMemory::everyChangedByteIsRejected()
{
    fiscalizeExamplePrinter();
    const QByteArray valid = folders->memory();
    // Flipping the lowest bit keeps a digit a digit; flipping the highest makes any byte
    // another, out of the text's range.
    for (const char flip : {'\x01', '\x80'}) {
        for (qsizetype i = 0; i < valid.size(); ++i) {
            QByteArray changed = valid;
            changed[i] = char(changed.at(i) ^ flip);
            QVERIFY(folders->writeMemory(changed));
            const QByteArray where = "byte " + QByteArray::number(i) + " of " +
                                     QByteArray::number(valid.size()) + ", flip " +
                                     QByteArray::number(int(uchar(flip)), 16);
            AnswerBuffer cgc(KORVFI32_CGC_CAPACITY);
            AnswerBuffer ie(KORVFI32_IE_CAPACITY);
            QVERIFY2(Korvelan_FI_CGC_IE(cgc.data(), ie.data()) == -1, where);
            QVERIFY2(folders->memory() == changed, where);
        }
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
    QCOMPARE(header(), AnswerBuffer::padded("NUEVO", KORVFI32_HEADER_CAPACITY));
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
        // A new printer each round.
        QVERIFY(!QFile::exists(folders->memoryPath()) || QFile::remove(folders->memoryPath()));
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

    // Only after the wait: a lower bound, which a slow machine cannot break. No upper bound is
    // asserted, since a loaded machine may take longer to answer.
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(Korvelan_FI_ProgramaClicheMFD("NUEVO\n"), -6);
    QVERIFY2(waited.elapsed() >= 1500, qPrintable(QString::number(waited.elapsed()) + " ms"));
    QCOMPARE(folders->memory(), memory);
    holder.kill();
    QCOMPARE(Korvelan_FI_ProgramaClicheMFD("NUEVO\n"), 1);
}

void TestMemory::stuckHolderOfBothFoldersGivesMinusSix()
{
    // The settings in the state folder, and no ini yet: the default cannot be written while the
    // holder keeps the folder, and the call has waited for it once already.
#ifndef Q_OS_WIN
    qputenv("XDG_CONFIG_HOME", qgetenv("XDG_STATE_HOME"));
#endif
    const QString ini = folders->statePath("korvfi32.ini");
    AnswerBuffer serial(20);
    QCOMPARE(Korvelan_FI_NumeroSerieMFD(serial.data()), 1);
    QVERIFY(QFile::remove(ini));
    PrinterChild holder;
    QVERIFY(holder.start(
        {"retiene", QDir::toNativeSeparators(folders->path(PrinterFolders::stateFolder))}));

    serial = AnswerBuffer(20);
    QCOMPARE(Korvelan_FI_NumeroSerieMFD(serial.data()), -6);
    QVERIFY(serial.untouched());
    QVERIFY(!QFile::exists(ini));
    holder.kill();
    QCOMPARE(Korvelan_FI_NumeroSerieMFD(serial.data()), 1);
    QVERIFY(QFile::exists(ini));
}

// The wait given up, nothing of it may keep the printer from the next program once the holder
// is gone.
void TestMemory::anotherProcessGetsThePrinterAfterMinusSix()
{
    fiscalizeExamplePrinter();
    PrinterChild holder;
    QVERIFY(holder.start(
        {"retiene", QDir::toNativeSeparators(folders->path(PrinterFolders::stateFolder))}));
    QCOMPARE(Korvelan_FI_ProgramaClicheMFD("NUEVO\n"), -6);
    holder.kill();
    PrinterChild next;
    QVERIFY(next.start({"primera"}));

    next.go();

    QCOMPARE(next.output(), QByteArray("1"));
}

void TestMemory::busyThreadsNeverGiveMinusSix()
{
    // Threads of one process wait on one helper: each time it hands the printer to one of them,
    // another must take up the wait.
    fiscalizeExamplePrinter();
    constexpr int threadCount = 8;
    std::array<int, threadCount> firstOtherAnswer;
    firstOtherAnswer.fill(1);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&firstOtherAnswer, i] {
            for (int call = 0; call < 100 && firstOtherAnswer[i] == 1; ++call)
                firstOtherAnswer[i] = Korvelan_FI_ProgramaClicheMFD("MARTILLO\n");
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int answer : firstOtherAnswer)
        QCOMPARE(answer, 1);
}

void TestMemory::simultaneousFirstCallsAllSucceed()
{
    // One config folder with no ini yet; on POSIX a state folder each, so that only the config
    // folder is shared (on Windows both are one folder).
    for (int round = 0; round < firstCallRounds; ++round) {
        PrinterFolders roundFolders;
        std::vector<std::unique_ptr<PrinterChild>> children;
        for (int i = 0; i < simultaneousFirstCalls; ++i) {
            children.push_back(std::make_unique<PrinterChild>());
#ifdef Q_OS_WIN
            const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#else
            const QProcessEnvironment environment =
                environmentWith("XDG_STATE_HOME", roundFolders.path("state" + QString::number(i)));
#endif
            QVERIFY(children.back()->start({"primera"}, environment));
        }
        for (auto &child : children)
            child->go();
        for (int i = 0; i < simultaneousFirstCalls; ++i) {
            const QByteArray where =
                "round " + QByteArray::number(round) + ", caller " + QByteArray::number(i);
            QVERIFY2(children[i]->output() == "1", where);
        }
        const QByteArray ini = roundFolders.ini();
        QVERIFY(ini.contains("\n[retornos]\n"));
        // No temporary file is left behind, nor removed from under another caller.
        const QStringList left = QDir(roundFolders.path(PrinterFolders::configFolder))
                                     .entryList(QDir::Files | QDir::Hidden | QDir::System);
        QCOMPARE(left.filter(".tmp"), QStringList());
    }
}

void TestMemory::twoSpellingsLockAsOne()
{
    // A lock named after the folder's spelling would let both identities in, or store one
    // while accepting the other.
    for (int race = 0; race < spellingRaces; ++race) {
        PrinterFolders raceFolders;
        // The ini written first, so that only the identity is raced for.
        AnswerBuffer serial(KORVFI32_SERIAL_CAPACITY);
        QCOMPARE(Korvelan_FI_NumeroSerieMFD(serial.data()), 1);
        const QList<QProcessEnvironment> spellings = twoSpellings(raceFolders);
        const QList<QByteArray> identities = {"111-1-" + QByteArray::number(race),
                                              "222-2-" + QByteArray::number(race)};
        std::array<PrinterChild, 2> children;
        for (int i = 0; i < 2; ++i)
            QVERIFY(children[i].start({"identidad", identities[i]}, spellings[i]));
        for (PrinterChild &child : children)
            child.go();
        const QList<QByteArray> answers = {children[0].output(), children[1].output()};
        const QByteArray where =
            "race " + QByteArray::number(race) + ": " + answers[0] + " " + answers[1];

        QVERIFY2(answers.count("1") == 1 && answers.count("-26") == 1, where);
        const QByteArray accepted = identities[answers.indexOf("1")];
        QVERIFY2(raceFolders.memory().contains("\nruc=" + accepted + "\n"), where);
    }
}

QTEST_GUILESS_MAIN(TestMemory)
#include "tst_korvfi32_memory.moc"
