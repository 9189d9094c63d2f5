// Processes that share the printer for seconds on end, each holding it for a moment again and
// again: a suite of its own, since it runs for 4 s a row while the others run beside it.
#include "korvfi32/korvfi32.h"
#include "printercalls.h"
#include "printerchild.h"
#include "printerfolders.h"

#include <QTest>

#include <memory>
#include <vector>

class TestNeighbours : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void busyNeighboursNeverGiveMinusSix_data();
    void busyNeighboursNeverGiveMinusSix();

private:
    std::unique_ptr<PrinterFolders> folders;
};

void TestNeighbours::init()
{
    folders = std::make_unique<PrinterFolders>();
    QVERIFY(folders->isValid());
}

void TestNeighbours::cleanup()
{
    folders.reset();
}

void TestNeighbours::busyNeighboursNeverGiveMinusSix_data()
{
    QTest::addColumn<int>("processes");
    for (int processes : {2, 4, 8})
        QTest::addRow("%d processes", processes) << processes;
}

// Nobody is stopped, so every waiter gets the printer within the bound.
void TestNeighbours::busyNeighboursNeverGiveMinusSix()
{
    QFETCH(int, processes);
    QVERIFY(PrinterCalls::programEverythingButIdentity());
    QCOMPARE(Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE"), 1);
    std::vector<std::unique_ptr<PrinterChild>> children;
    for (int i = 0; i < processes; ++i) {
        children.push_back(std::make_unique<PrinterChild>());
        QVERIFY(children.back()->start({"martilla", "4"}));
    }
    for (auto &child : children)
        child->go();
    for (auto &child : children)
        QCOMPARE(child->output(), QByteArray("1"));
}

QTEST_GUILESS_MAIN(TestNeighbours)
#include "tst_korvfi32_neighbours.moc"
