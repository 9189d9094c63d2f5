#include "fiscalization/DiarioArchivo.h"
#include "printerfolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The day's log on disk: one file a day, each line whole as it is told, kept for the days it
// should be and no file of anyone else's touched.
class PruebaDiarioArchivo : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void unaLineaTrasOtra();
    void soloElDuenoLoLee();
    void quitaSoloLosViejos_data();
    void quitaSoloLosViejos();
    void sinCarpetaNoGuarda();
#ifndef Q_OS_WIN
    void noSigueEnlaces();
#endif

private:
    QString carpeta() const
    {
        return raiz_->filePath(QStringLiteral("registro"));
    }
    QString archivo(const QDate &dia) const
    {
        return QDir(carpeta()).filePath(DiarioArchivo::nombreDelDia(dia));
    }

    std::unique_ptr<QTemporaryDir> raiz_;
};

namespace {

const QDate hoy(2027, 1, 4);
const QDateTime ahora(hoy, QTime(9, 15, 30, 120));

#ifdef Q_OS_WIN
const QByteArray fin = "\r\n";
#else
const QByteArray fin = "\n";
#endif

} // namespace

void PruebaDiarioArchivo::init()
{
    raiz_ = std::make_unique<QTemporaryDir>();
    QVERIFY(raiz_->isValid());
}

void PruebaDiarioArchivo::unaLineaTrasOtra()
{
    DiarioArchivo diario(carpeta(), hoy);

    QVERIFY(diario.anota(ahora, QStringLiteral("línea uno")));
    QVERIFY(diario.anota(ahora.addSecs(1), QStringLiteral("Ñandú \"dos\"")));
    QVERIFY(diario.anota(ahora.addDays(1), QStringLiteral("mañana")));

    QCOMPARE(PrinterFolders::read(archivo(hoy)), QByteArray("l\xc3\xadnea uno" + fin +
                                                            "\xc3\x91"
                                                            "and\xc3\xba \"dos\"" +
                                                            fin));
    QCOMPARE(PrinterFolders::read(archivo(hoy.addDays(1))), "ma\xc3\xb1"
                                                            "ana" +
                                                                fin);
    QCOMPARE(diario.lugar(), QDir::toNativeSeparators(carpeta()));
}

void PruebaDiarioArchivo::soloElDuenoLoLee()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps a user's LOCALAPPDATA to that user through the folder's own rights");
#endif
    DiarioArchivo diario(carpeta(), hoy);
    QVERIFY(diario.anota(ahora, QStringLiteral("línea")));

    const auto propio = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QCOMPARE(QFile::permissions(archivo(hoy)), propio);
    QCOMPARE(QFile::permissions(carpeta()), propio | QFile::ExeOwner | QFile::ExeUser);
}

void PruebaDiarioArchivo::quitaSoloLosViejos_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("quitado");
    const auto dia = [](int dias) { return DiarioArchivo::nombreDelDia(hoy.addDays(-dias)); };
    QTest::newRow("40 días") << dia(40) << true;
    QTest::newRow("31 días") << dia(31) << true;
    QTest::newRow("30 días") << dia(30) << false;
    QTest::newRow("10 días") << dia(10) << false;
    QTest::newRow("hoy") << dia(0) << false;
    QTest::newRow("otro nombre") << "notas.txt" << false;
    QTest::newRow("fecha imposible") << "2026-02-30.txt" << false;
    QTest::newRow("sin ceros") << "2026-1-05.txt" << false;
    QTest::newRow("otra extensión") << dia(40) + ".bak" << false;
}

// A day is one of the log's files only by its exact name: anything else put there stays.
void PruebaDiarioArchivo::quitaSoloLosViejos()
{
    QFETCH(QString, nombre);
    QFETCH(bool, quitado);
    const QString ruta = QDir(carpeta()).filePath(nombre);
    QVERIFY(QDir().mkpath(carpeta()));
    QVERIFY(
        QFile::setPermissions(carpeta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(PrinterFolders::write(ruta, "un día\n"));
    QVERIFY(QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner));

    const DiarioArchivo diario(carpeta(), hoy);

    QCOMPARE(!QFile::exists(ruta), quitado);
}

void PruebaDiarioArchivo::sinCarpetaNoGuarda()
{
    QVERIFY(PrinterFolders::write(carpeta(), "no es una carpeta"));
    DiarioArchivo diario(carpeta(), hoy);

    QVERIFY(!diario.anota(ahora, QStringLiteral("línea")));
    QCOMPARE(PrinterFolders::read(carpeta()), QByteArray("no es una carpeta"));
    QVERIFY(!DiarioArchivo(QString(), hoy).anota(ahora, QStringLiteral("línea")));
}

#ifndef Q_OS_WIN
// A link in the log's name leads nowhere the log writes or removes.
void PruebaDiarioArchivo::noSigueEnlaces()
{
    const QString ajeno = raiz_->filePath(QStringLiteral("ajeno.txt"));
    QVERIFY(PrinterFolders::write(ajeno, "ajeno\n"));
    QVERIFY(QDir().mkpath(carpeta()));
    QVERIFY(
        QFile::setPermissions(carpeta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFile::link(ajeno, archivo(hoy)));
    QVERIFY(QFile::link(ajeno, archivo(hoy.addDays(-40))));

    DiarioArchivo diario(carpeta(), hoy);

    QVERIFY(!diario.anota(ahora, QStringLiteral("línea")));
    QCOMPARE(PrinterFolders::read(ajeno), QByteArray("ajeno\n"));
}
#endif

QTEST_GUILESS_MAIN(PruebaDiarioArchivo)
#include "tst_diarioarchivo.moc"
