// What another user or a full disk can put in the printer's way on POSIX: files and folders it
// does not own, links, a folder swapped during a call, modes, no room left. Each gives an error
// code and leaves every file as it was. Here too what the library leaves in its caller's
// process: descriptors and threads, counted in /proc/self.
#include "answerbuffer.h"
#include "korvfi32/korvfi32.h"
#include "memoryfile.h"
#include "printercalls.h"
#include "printerchild.h"
#include "printerfolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What plant() leaves under a file's name. A plain open of the FIFO would wait for another
// process, so that row also shows that the call returns.
enum class Planted
{
    LinkOutside,
    HardLink,
    Fifo,
    Folder
};
// Ways in which a folder stops being the caller's alone: two through its mode, one through its
// owner.
enum class Foreign
{
    WorldWritable,
    GroupWritable,
    OtherOwner
};

// Relative to the fixture's root; folders->path() turns them into real paths.
const QString stateFolder = PrinterFolders::stateFolder;
const QString configFolder = PrinterFolders::configFolder;

// Reads the memory and saves it again, so it meets the ini, memoria.txt and memoria.txt.tmp, for
// which the tables expect -4, -1 and -8.
int programHeader()
{
    return Korvelan_FI_ProgramaClicheMFD("NUEVO\n");
}

int printXReport()
{
    return Korvelan_FI_LecturaX();
}

// The return code goes out through answer. Check it before the text, which is still the '#' fill
// if the library wrote nothing.
QByteArray taxpayerNumber(int *answer)
{
    AnswerBuffer cgc(KORVFI32_CGC_CAPACITY);
    AnswerBuffer ie(KORVFI32_IE_CAPACITY);
    *answer = Korvelan_FI_CGC_IE(cgc.data(), ie.data());
    return cgc.text().trimmed();
}

QByteArray header(int *answer)
{
    AnswerBuffer header(KORVFI32_HEADER_CAPACITY);
    *answer = Korvelan_FI_ClichePropietario(header.data());
    return header.text().trimmed();
}

// Swaps the two names in one step, so neither is ever missing. Some file systems do not support
// it, and then it returns false.
bool exchange(const QByteArray &one, const QByteArray &other)
{
    return renameat2(AT_FDCWD, one.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE) == 0;
}

// A child process killed, and waited for, however the test ends.
struct KilledAtExit
{
    pid_t child;
    ~KilledAtExit()
    {
        // kill() takes 0 as the whole process group and -1 as every process it may signal. Those
        // are the values of child inside the fork, after a failed fork, and once the test has
        // waited for it.
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
};

mode_t modeOf(const QString &path)
{
    // lstat() describes a link itself, not its target. A missing entry gives 0, which differs from
    // every mode the tests expect.
    struct stat info;
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// This process's open descriptors, each with what it leads to.
QMap<QString, QString> openDescriptors()
{
    // Keyed by descriptor number, so equal maps mean the same numbers leading to the same places,
    // not merely the same count.
    QMap<QString, QString> descriptors;
    const QDir folder("/proc/self/fd");
    for (const QString &number :
         folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        descriptors.insert(number, QFile::symLinkTarget(folder.filePath(number)));
    // The listing's own, closed by now.
    descriptors.removeIf([](const auto &entry) { return entry.value().isEmpty(); });
    return descriptors;
}

qsizetype threadCount()
{
    // Linux keeps one folder here for each thread of the process, so threads started inside the
    // library are counted too.
    return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

// Lets the enums be columns of test data. The macro specialises a Qt template, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Planted)
Q_DECLARE_METATYPE(Foreign)

class TestHostile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function and each of its data rows,
    // so every row starts from a newly programmed printer.
    void init();
    void cleanup();
    void plantedFileIsRefused_data();
    void plantedFileIsRefused();
    void foreignFolderIsRefused_data();
    void foreignFolderIsRefused();
    void swappedFolderIsNeverRead();
    void filesAreTheCallersAlone_data();
    void filesAreTheCallersAlone();
    void fullDiskChangesNothing_data();
    void fullDiskChangesNothing();
    void readingLeavesTheIniMode();
    void descriptorsDoNotGrow_data();
    void descriptorsDoNotGrow();
    void noFolderLeavesDescriptorsAlone();
    void stoppedHolderCostsOneHelper();
    void descriptorsOpenedAfterMinusSixStayOpen();

private:
    bool plant(const QString &relative, Planted planted) const;

    std::unique_ptr<PrinterFolders> folders;
};

void TestHostile::init()
{
    // Has to come before the first library call, which would otherwise work in the user's own
    // folders.
    folders = std::make_unique<PrinterFolders>();
    QVERIFY(folders->isValid());
    QVERIFY(PrinterCalls::programEverythingButIdentity());
    QCOMPARE(Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE"), 1);
    // Prints once, so that the paper rows start from a papel.txt that already holds a report.
    QCOMPARE(Korvelan_FI_LecturaX(), 1);
}

void TestHostile::cleanup()
{
    // Needed before the next init(): assigning over a live fixture would build the new one first
    // and then destroy the old one, whose destructor would put the earlier variables back over the
    // new ones.
    folders.reset();
}

// A link points to a copy, outside the folders, of what it replaces, so that following it would
// work and show; a hard link's other name has a mode of its own, 0644, which a write would
// change to 0600.
bool TestHostile::plant(const QString &relative, Planted planted) const
{
    const QString path = folders->path(relative);
    // Read before the removal. Null means there was no such file, and the planted target then
    // holds "ajeno" instead of a copy.
    const QByteArray original = PrinterFolders::read(path);
    // The name must be free, since link(), mkfifo() and mkdir() fail on one that exists.
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    const QByteArray name = QFile::encodeName(path);
    switch (planted) {
    case Planted::LinkOutside: {
        const QString outside = folders->path("fuera/" + QFileInfo(path).fileName());
        return PrinterFolders::write(outside, original.isNull() ? "ajeno\n" : original) &&
               QFile::link(outside, path);
    }
    case Planted::HardLink: {
        // Inside the fixture's root, so it shares the file system, as a hard link requires, and
        // snapshot() would show a write made through the link.
        const QString outside = folders->path("fuera/" + QFileInfo(path).fileName());
        const QByteArray outsideName = QFile::encodeName(outside);
        return PrinterFolders::write(outside, original.isNull() ? "ajeno\n" : original) &&
               chmod(outsideName.constData(), 0644) == 0 &&
               link(outsideName.constData(), name.constData()) == 0;
    }
    case Planted::Fifo:
        // The mode is the one the library gives its own files, which leaves the type as the only
        // thing to refuse.
        return mkfifo(name.constData(), 0600) == 0;
    case Planted::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

// The code tells which step refused: -4 for the ini, -1 for the memory when it is read, -8 for the
// temporary file or the paper when it is written.
void TestHostile::plantedFileIsRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Planted>("planted");
    QTest::addColumn<PrinterCall>("call");
    QTest::addColumn<int>("expected");
    const QString memory = stateFolder + "/memoria.txt";
    const QString temporary = stateFolder + "/memoria.txt.tmp";
    const QString paper = stateFolder + "/papel.txt";
    const QString ini = configFolder + "/korvfi32.ini";
    using enum Planted;
    QTest::addRow("memory: link") << memory << LinkOutside << PrinterCall(programHeader) << -1;
    QTest::addRow("memory: hard link") << memory << HardLink << PrinterCall(programHeader) << -1;
    QTest::addRow("memory: FIFO") << memory << Fifo << PrinterCall(programHeader) << -1;
    QTest::addRow("memory: folder") << memory << Folder << PrinterCall(programHeader) << -1;
    QTest::addRow("temporary: link")
        << temporary << LinkOutside << PrinterCall(programHeader) << -8;
    QTest::addRow("temporary: hard link")
        << temporary << HardLink << PrinterCall(programHeader) << -8;
    QTest::addRow("temporary: FIFO") << temporary << Fifo << PrinterCall(programHeader) << -8;
    QTest::addRow("paper: link") << paper << LinkOutside << PrinterCall(printXReport) << -8;
    QTest::addRow("paper: hard link") << paper << HardLink << PrinterCall(printXReport) << -8;
    QTest::addRow("paper: FIFO") << paper << Fifo << PrinterCall(printXReport) << -8;
    QTest::addRow("ini: link") << ini << LinkOutside << PrinterCall(programHeader) << -4;
    QTest::addRow("ini: hard link") << ini << HardLink << PrinterCall(programHeader) << -4;
    QTest::addRow("ini: FIFO") << ini << Fifo << PrinterCall(programHeader) << -4;
}

void TestHostile::plantedFileIsRefused()
{
    QFETCH(QString, file);
    QFETCH(Planted, planted);
    QFETCH(PrinterCall, call);
    QFETCH(int, expected);
    QVERIFY(plant(file, planted));
    // Taken after planting, so it covers both the planted entry and the file outside. Following
    // the link would change the bytes of one, and replacing it the kind of the other.
    const auto before = folders->snapshot();

    QCOMPARE(call(), expected);
    QCOMPARE(folders->snapshot(), before);
}

void TestHostile::foreignFolderIsRefused_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<Foreign>("foreign");
    QTest::addColumn<int>("expected");
    using enum Foreign;
    QTest::addRow("state folder writable by all") << stateFolder << WorldWritable << -1;
    QTest::addRow("state folder writable by the group") << stateFolder << GroupWritable << -1;
    QTest::addRow("state folder of another user") << stateFolder << OtherOwner << -1;
    QTest::addRow("config folder writable by all") << configFolder << WorldWritable << -4;
    QTest::addRow("config folder of another user") << configFolder << OtherOwner << -4;
}

void TestHostile::foreignFolderIsRefused()
{
    QFETCH(QString, folder);
    QFETCH(Foreign, foreign);
    QFETCH(int, expected);
    const QByteArray path = QFile::encodeName(folders->path(folder));
    switch (foreign) {
    case Foreign::WorldWritable:
        QCOMPARE(chmod(path.constData(), 0777), 0);
        break;
    case Foreign::GroupWritable:
        QCOMPARE(chmod(path.constData(), 0770), 0);
        break;
    case Foreign::OtherOwner:
        // Giving a folder away needs root, so this row is skipped for other users. With the caller
        // being root, 65534 is necessarily someone else.
        if (geteuid() != 0)
            QSKIP("only root can give a folder to another user");
        QCOMPARE(chown(path.constData(), 65534, 65534), 0);
        break;
    }
    const auto before = folders->snapshot();

    // One call saves the memory and the other prints; both must stop with the same code before
    // writing anything.
    QCOMPARE(programHeader(), expected);
    QCOMPARE(printXReport(), expected);
    QCOMPARE(folders->snapshot(), before);
}

// Races library calls against a child that keeps swapping two folders, then checks that no answer
// came from the wrong one, that the real memory kept its bytes, and that the race really took
// place.
void TestHostile::swappedFolderIsNeverRead()
{
    // Whoever may write into the state folder's parent can exchange "korvfi32" for a folder of
    // their own at any moment (RENAME_EXCHANGE). Theirs is refused: another user's as root, one
    // that others may write into otherwise. It holds a new printer with a header of its own,
    // so that reading it would show, and would let a second identity in.
    const QByteArray real = QFile::encodeName(folders->path(stateFolder));
    const QByteArray foreign = QFile::encodeName(folders->path("state/ajena"));
    const QByteArray memory = folders->memory();
    // With ruc, dv and clave emptied the copy is a printer without identity, so fiscalizing it
    // would succeed where the real one answers -26.
    QByteArray foreignMemory =
        QByteArray(memory).replace("ruc=155-1-2024\ndv=45\nclave=CLAVE\n", "ruc=\ndv=\nclave=\n");
    foreignMemory.replace("\ncliche1=TIENDA LA ESQUINA\n", "\ncliche1=AJENO\n");
    // replace() does nothing when its text is not found. This catches a change in the memory's
    // layout or in the programmed header, which would leave a copy no different from the original.
    QVERIFY(foreignMemory.contains("cliche1=AJENO\n") && foreignMemory.contains("ruc=\n"));
    // Resealed because the edits broke the crc32 line: the folder must be what gets it refused,
    // not the checksum.
    QVERIFY(PrinterFolders::write(folders->path("state/ajena/memoria.txt"),
                                  MemoryFile::resealed(foreignMemory)));
    if (geteuid() == 0) {
        QCOMPARE(chown(foreign.constData(), 65534, 65534), 0);
        // Mode 0700 leaves the owner as the only thing wrong with the folder.
        QCOMPARE(chmod(foreign.constData(), 0700), 0);
    } else {
        QCOMPARE(chmod(foreign.constData(), 0777), 0);
    }
    // The first exchange probes for support and the second puts both folders back in place.
    if (!exchange(real, foreign) || !exchange(real, foreign))
        QSKIP("this file system cannot exchange two names");
    const auto before = folders->snapshot();

    KilledAtExit swapper{fork()};
    // The child must never leave this loop, or it would run the rest of the test, and the
    // fixture's cleanup, a second time.
    if (swapper.child == 0) {
        for (;;)
            exchange(real, foreign);
    }
    QVERIFY(swapper.child > 0);
    int readBack = 0;
    int refused = 0;
    QElapsedTimer racing;
    racing.start();
    while (racing.elapsed() < 1500) {
        int answer = 0;
        const QByteArray number = taxpayerNumber(&answer);
        // Only two outcomes are allowed: refusal, or the real printer's number. An answer of 1
        // with an empty number would have come from the other folder.
        QVERIFY2(answer == -1 || (answer == 1 && number == "155-1-2024"), number);
        (answer == 1 ? readBack : refused) += 1;
        const QByteArray lines = header(&answer);
        QVERIFY2(answer == -1 || (answer == 1 && !lines.contains("AJENO")), lines);
        answer = Korvelan_FI_RUCDV("777-7-7777", "77", "OTRA");
        // -26 is the refusal of a printer that already has an identity. A 1 would mean the second
        // identity was stored somewhere.
        QVERIFY2(answer == -1 || answer == -26, qPrintable(QString::number(answer)));
    }
    kill(swapper.child, SIGKILL);
    QCOMPARE(waitpid(swapper.child, nullptr, 0), swapper.child);
    // Tells the guard that the child has been waited for; its number may by now belong to another
    // process.
    swapper.child = -1;
    // The swapper may have stopped either way round.
    if (!folders->memory().contains("ruc=155-1-2024\n"))
        QVERIFY(exchange(real, foreign));

    QCOMPARE(folders->memory(), memory);
    QCOMPARE(folders->snapshot(), before);
    // A run that met only one arrangement of the folders would pass the checks above without
    // proving anything, so both outcomes are required.
    QVERIFY2(readBack > 0 && refused > 0,
             qPrintable(QString("%1 read, %2 refused").arg(readBack).arg(refused)));
}

void TestHostile::filesAreTheCallersAlone_data()
{
    QTest::addColumn<int>("mask");
    QTest::addRow("umask 000") << 0000;
    QTest::addRow("umask 022") << 0022;
    // This mask would turn a requested 0600 into 0400 and 0700 into 0500, so the modes come out
    // right only if they are set explicitly after creation.
    QTest::addRow("umask 277, no write for the owner") << 0277;
}

void TestHostile::filesAreTheCallersAlone()
{
    QFETCH(int, mask);
    // Nested over the fixture of init(), so the library has to create every folder and file
    // itself. It is built before the mask changes, which keeps the mask off the root folder.
    PrinterFolders fresh;
    const mode_t previous = umask(mode_t(mask));
    const int programmed = programHeader();
    const int printed = printXReport();
    // Put back before any check, because a failing QCOMPARE returns at once and would leave the
    // mask to the tests that follow.
    umask(previous);
    QCOMPARE(programmed, 1);
    QCOMPARE(printed, 1);

    for (const char *folder : {"config", "config/korvfi32", "state", "state/korvfi32"})
        QVERIFY2(modeOf(fresh.path(folder)) == 0700, folder);
    for (const QString &file : {fresh.iniPath(), fresh.memoryPath(), fresh.paperPath()})
        QVERIFY2(modeOf(file) == 0600, qPrintable(file));
}

void TestHostile::fullDiskChangesNothing_data()
{
    QTest::addColumn<PrinterCall>("call");
    // The file whose present size sets the limit. A paper of 500 bytes may grow to 564; a
    // temporary file that does not exist counts as 0, so the save is cut at 64.
    QTest::addColumn<QString>("growing");
    QTest::addRow("X report") << PrinterCall(printXReport) << stateFolder + "/papel.txt";
    QTest::addRow("memory saved") << PrinterCall(programHeader) << stateFolder + "/memoria.txt.tmp";
}

void TestHostile::fullDiskChangesNothing()
{
    QFETCH(PrinterCall, call);
    QFETCH(QString, growing);
    // The disk fills up 64 bytes into the write: the size limit of a process stands for it.
    const rlim_t limit = rlim_t(QFileInfo(folders->path(growing)).size() + 64);
    const auto before = folders->snapshot();
    // Done in a child because an unprivileged process cannot raise a hard limit again, and the
    // limit would then bind every later test.
    const pid_t child = fork();
    if (child == 0) {
        // SIGXFSZ would end the process by default. Ignored, it lets the write fail with an error,
        // as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        const struct rlimit full = {limit, limit};
        // An exit status keeps eight bits, so -8 arrives as 248, hence the same cast in the check.
        // _exit() avoids flushing output buffers copied from the parent a second time.
        _exit(setrlimit(RLIMIT_FSIZE, &full) == 0 ? static_cast<unsigned char>(call()) : 1);
    }
    QVERIFY(child > 0);
    int status = -1;
    QCOMPARE(waitpid(child, &status, 0), child);

    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), static_cast<unsigned char>(-8));
    // Whatever part was written before the limit must be gone again, and no temporary file may
    // stay behind.
    QCOMPARE(folders->snapshot(), before);
}

void TestHostile::readingLeavesTheIniMode()
{
    // Differs from the 0600 of a file the library creates, so a call that rewrote the ini or reset
    // its mode would show. The return codes do not matter here.
    QCOMPARE(chmod(QFile::encodeName(folders->iniPath()).constData(), 0644), 0);
    for (const NamedCall &function : PrinterCalls::everyFunction()) {
        QByteArray answers(PrinterCalls::answersSize, '#');
        function.call(answers.data());
        QVERIFY2(modeOf(folders->iniPath()) == 0644, function.name);
    }
}

void TestHostile::descriptorsDoNotGrow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("working printer") << QString() << QByteArray();
    // The refused rows lead the library through its early returns, which must close what they
    // opened just as a successful call does.
    QTest::addRow("ini refused") << configFolder + "/korvfi32.ini"
                                 << QByteArray("[impresora]\nconectada = maybe\n");
    QTest::addRow("memory refused")
        << stateFolder + "/memoria.txt" << QByteArray("no es una memoria\n");
}

void TestHostile::descriptorsDoNotGrow()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QVERIFY(file.isEmpty() || PrinterFolders::write(folders->path(file), bytes));
    const auto before = openDescriptors();
    // Twelve functions over 25 rounds make 300 calls, and a single descriptor left open by one of
    // them is enough to fail.
    for (int round = 0; round < 25; ++round) {
        for (const NamedCall &function : PrinterCalls::everyFunction()) {
            QByteArray answers(PrinterCalls::answersSize, '#');
            function.call(answers.data());
        }
    }
    QCOMPARE(openDescriptors(), before);
}

void TestHostile::noFolderLeavesDescriptorsAlone()
{
    const QByteArray home = qgetenv("HOME");
    // HOME is not among the variables PrinterFolders looks after, and a failing QVERIFY2 returns
    // early, so a guard restores it. The two XDG variables come back in cleanup().
    auto restore = qScopeGuard([&] { qputenv("HOME", home); });
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        qunsetenv(variable);
    const auto before = openDescriptors();

    for (const NamedCall &function : PrinterCalls::everyFunction()) {
        QByteArray answers(PrinterCalls::answersSize, '#');
        QVERIFY2(function.call(answers.data()) == -4, function.name);
        // A call that fails this early must leave the caller's output buffers as they were.
        QVERIFY2(answers == QByteArray(PrinterCalls::answersSize, '#'), function.name);
    }
    QCOMPARE(openDescriptors(), before);
}

void TestHostile::stoppedHolderCostsOneHelper()
{
    const QByteArray memory = folders->memory();
    PrinterChild holder;
    // The child says it is ready only once it has the lock, then stops, so from here on the lock
    // is taken by a process that neither runs nor ends.
    QVERIFY(holder.start({"retiene", folders->path(stateFolder)}));
    // Counted after the start, so that the pipes to the child belong to the baseline.
    const qsizetype threadsBefore = threadCount();
    const qsizetype descriptorsBefore = openDescriptors().size();

    constexpr int callers = 50;
    constexpr int callsEach = 4;
    // Each thread writes only its own slots, so no locking is needed: caller 3, call 2 goes to 3 *
    // 4 + 2 = 14.
    std::vector<int> answers(callers * callsEach);
    std::vector<std::thread> threads;
    for (int caller = 0; caller < callers; ++caller) {
        threads.emplace_back([&answers, caller] {
            for (int call = 0; call < callsEach; ++call)
                answers[caller * callsEach + call] = programHeader();
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    QCOMPARE(std::count(answers.begin(), answers.end(), -6), callers * callsEach);
    // One helper still waits for the holder, on a descriptor of its own.
    const QString left = QString("%1 threads and %2 descriptors left, %3 and %4 before")
                             .arg(threadCount())
                             .arg(openDescriptors().size())
                             .arg(threadsBefore)
                             .arg(descriptorsBefore);
    // The allowance is one in total, not one per call: 200 calls that gave up must not leave 200
    // threads waiting.
    QVERIFY2(threadCount() <= threadsBefore + 1, qPrintable(left));
    QVERIFY2(openDescriptors().size() <= descriptorsBefore + 1, qPrintable(left));
    QCOMPARE(folders->memory(), memory);
    holder.kill();
    // The holder's lock went with its process, so the printer must work again, even with the
    // helper left from the earlier calls.
    QCOMPARE(programHeader(), 1);
}

void TestHostile::descriptorsOpenedAfterMinusSixStayOpen()
{
    PrinterChild holder;
    QVERIFY(holder.start({"retiene", folders->path(stateFolder)}));
    // Counted before the call that gives up, so the loop below can tell when its helper has ended.
    const qsizetype threads = threadCount();
    QCOMPARE(programHeader(), -6);
    // Most likely given the numbers the library has just closed.
    std::vector<int> opened;
    auto closeOpened = qScopeGuard([&] {
        for (int descriptor : opened)
            close(descriptor);
    });
    // open() hands out the lowest free number, so a number the library closed is soon in use
    // again. A helper that closed it once more would close one of these.
    for (int i = 0; i < 8; ++i)
        opened.push_back(open("/dev/null", O_RDONLY | O_CLOEXEC));

    holder.kill();
    // The helper takes the lock once the holder is gone, lets it go and ends.
    while (threadCount() > threads)
        QThread::msleep(10);
    // fcntl() returns -1 for a number that is no longer open, which shows whether the helper
    // closed a descriptor not its own.
    for (int descriptor : opened)
        QVERIFY2(descriptor >= 0 && fcntl(descriptor, F_GETFD) != -1,
                 qPrintable(QString::number(descriptor)));
    QCOMPARE(programHeader(), 1);
}

// Creates a QCoreApplication, which PrinterChild needs to find korvfi32_hijo beside the test,
// without requiring a display.
QTEST_GUILESS_MAIN(TestHostile)
#include "tst_korvfi32_hostile.moc"
