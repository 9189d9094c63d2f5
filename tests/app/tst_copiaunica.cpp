#include "app/CopiaUnica.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat estadoDe(const QString &ruta)
{
    struct stat estado = {};
    lstat(QFile::encodeName(ruta).constData(), &estado);
    return estado;
}

bool vacia(const QString &carpeta)
{
    return QDir(carpeta).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                 QDir::System);
}

} // namespace

// The one-copy lock, in the session's runtime folder, which the program gives itself where there
// is none. In this process two locks on one file exclude each other as two copies do. No case
// may draw a warning from Qt.
class PruebaCopiaUnica : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void enLaSesion();
    void sinSesionCarpetaPropia_data();
    void sinSesionCarpetaPropia();
    void carpetaTomadaPorOtro_data();
    void carpetaTomadaPorOtro();
    void cerrojoImposibleNoEsOtraCopia_data();
    void cerrojoImposibleNoEsOtraCopia();

private:
    QString propia() const;
    static QString sesion();

    std::unique_ptr<QTemporaryDir> temporal_;
    QByteArray sesionAntes_;
    QByteArray temporalAntes_;
};

void PruebaCopiaUnica::init()
{
    temporal_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temporal_->isValid());
    sesionAntes_ = qgetenv("XDG_RUNTIME_DIR");
    temporalAntes_ = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temporal_->path()));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}

void PruebaCopiaUnica::cleanup()
{
    for (const auto &[variable, valor] :
         {std::pair{"XDG_RUNTIME_DIR", sesionAntes_}, std::pair{"TMPDIR", temporalAntes_}}) {
        if (valor.isEmpty())
            qunsetenv(variable);
        else
            qputenv(variable, valor);
    }
    temporal_.reset();
}

QString PruebaCopiaUnica::propia() const
{
    return temporal_->filePath(QStringLiteral("fiscalizador-%1").arg(getuid()));
}

QString PruebaCopiaUnica::sesion()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR");
}

void PruebaCopiaUnica::enLaSesion()
{
    const QString dada = temporal_->filePath(QStringLiteral("sesion"));
    QVERIFY(QDir().mkdir(dada));
    QVERIFY(QFile::setPermissions(dada, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dada));

    CopiaUnica::preparaSesion();
    const CopiaUnica primera;
    const CopiaUnica segunda;

    QCOMPARE(sesion(), dada);
    QVERIFY(!primera.otraAbierta());
    QVERIFY(segunda.otraAbierta());
    QVERIFY(QFile::exists(dada + QStringLiteral("/fiscalizador.lock")));
    QVERIFY(!QFile::exists(propia()));
}

void PruebaCopiaUnica::sinSesionCarpetaPropia_data()
{
    QTest::addColumn<QByteArray>("dada");
    QTest::addColumn<bool>("hecha");
    QTest::newRow("sin la variable") << QByteArray() << false;
    QTest::newRow("vacía") << QByteArray("") << false;
    // Relative paths are to be ignored, as the XDG base directory rules say.
    QTest::newRow("relativa") << QByteArray("sesion") << false;
    // Another copy, or the user's scripts, made it first; Qt wants it 0700, not just unwritable.
    QTest::newRow("ya hecha, legible") << QByteArray() << true;
}

// The same folder for every copy of the user: the second is kept out. Qt takes it as it is.
void PruebaCopiaUnica::sinSesionCarpetaPropia()
{
    QFETCH(QByteArray, dada);
    QFETCH(bool, hecha);
    if (!dada.isNull())
        qputenv("XDG_RUNTIME_DIR", dada);
    if (hecha) {
        QCOMPARE(mkdir(QFile::encodeName(propia()).constData(), 0700), 0);
        QCOMPARE(chmod(QFile::encodeName(propia()).constData(), 0755), 0);
    }

    CopiaUnica::preparaSesion();
    const CopiaUnica primera;
    const CopiaUnica segunda;

    QCOMPARE(sesion(), propia());
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), propia());
    const struct stat estado = estadoDe(propia());
    QVERIFY(S_ISDIR(estado.st_mode));
    QCOMPARE(estado.st_mode & 07777, mode_t(0700));
    QCOMPARE(estado.st_uid, getuid());
    QVERIFY(!primera.otraAbierta());
    QVERIFY(segunda.otraAbierta());
    QVERIFY(QFile::exists(propia() + QStringLiteral("/fiscalizador.lock")));
}

void PruebaCopiaUnica::carpetaTomadaPorOtro_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("abierta a todos") << QStringLiteral("abierta");
    QTest::newRow("de otro usuario") << QStringLiteral("ajena");
    QTest::newRow("un enlace a una carpeta") << QStringLiteral("enlace");
    QTest::newRow("un archivo") << QStringLiteral("archivo");
}

// A folder of that name made first by someone else is left alone: the copy makes one of its own.
void PruebaCopiaUnica::carpetaTomadaPorOtro()
{
    QFETCH(QString, caso);
    const QByteArray ruta = QFile::encodeName(propia());
    const QString destino = temporal_->filePath(QStringLiteral("destino"));
    QVERIFY(QDir().mkdir(destino));
    if (caso == QStringLiteral("abierta")) {
        QCOMPARE(mkdir(ruta.constData(), 0700), 0);
        QCOMPARE(chmod(ruta.constData(), 0777), 0);
    } else if (caso == QStringLiteral("ajena")) {
        if (getuid() != 0)
            QSKIP("Only root gives a folder to another user");
        QCOMPARE(mkdir(ruta.constData(), 0700), 0);
        QCOMPARE(chown(ruta.constData(), 65534, 65534), 0);
    } else if (caso == QStringLiteral("enlace")) {
        QVERIFY(QFile::link(destino, propia()));
    } else {
        QFile archivo(propia());
        QVERIFY(archivo.open(QIODevice::WriteOnly));
    }

    CopiaUnica::preparaSesion();
    const CopiaUnica primera;

    const QString nueva = sesion();
    QVERIFY2(nueva.startsWith(propia() + u'-'), qPrintable(nueva));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), nueva);
    QCOMPARE(estadoDe(nueva).st_mode & 07777, mode_t(0700));
    QVERIFY(!primera.otraAbierta());
    QVERIFY(QFile::exists(nueva + QStringLiteral("/fiscalizador.lock")));
    QVERIFY(vacia(destino));
    if (caso == QStringLiteral("abierta") || caso == QStringLiteral("ajena"))
        QVERIFY(vacia(propia()));
}

void PruebaCopiaUnica::cerrojoImposibleNoEsOtraCopia_data()
{
    QTest::addColumn<QString>("dada");
    QTest::newRow("carpeta que no existe") << QStringLiteral("no-existe");
    QTest::newRow("un archivo en su lugar") << QStringLiteral("archivo");
    QTest::newRow("ruta demasiado larga") << QStringLiteral("larga");
}

// The session's folder is given, but no lock can be made in it: that is no other copy, and the
// program starts.
void PruebaCopiaUnica::cerrojoImposibleNoEsOtraCopia()
{
    QFETCH(QString, dada);
    QString ruta = temporal_->filePath(dada);
    if (dada == QStringLiteral("archivo")) {
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
    } else if (dada == QStringLiteral("larga")) {
        ruta += u'/' + QString(5000, u'x');
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ruta));

    CopiaUnica::preparaSesion();
    const CopiaUnica primera;
    const CopiaUnica segunda;

    QCOMPARE(sesion(), ruta);
    QVERIFY(!primera.otraAbierta());
    QVERIFY(!segunda.otraAbierta());
}

QTEST_GUILESS_MAIN(PruebaCopiaUnica)
#include "tst_copiaunica.moc"
