#include "printer/ArchivoPropio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(Hallazgo::Tipo)

namespace {

// What a test puts at a name before a call, as a hostile or unlucky neighbour would.
enum class Puesto
{
    Enlace,
    EnlaceRoto,
    Fifo,
    Carpeta,
    OtroNombre,
    Abierto,
    Ajeno,
};

enum class Operacion
{
    Lee,
    Reemplaza,
    Quita,
    Anade,
    Cierra,
};

} // namespace

Q_DECLARE_METATYPE(Puesto)
Q_DECLARE_METATYPE(Operacion)

// The program's own files in a folder made for the test.
class PruebaArchivoPropio : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void carpetaSoloDelUsuario();
    void carpetaRechazada_data();
    void carpetaRechazada();
    void leeLoPropio();
    void leeConLimite_data();
    void leeConLimite();
    void nadaPorUnEnlace_data();
    void nadaPorUnEnlace();
    void reemplazaEntero();
    void reemplazaEnLaCarpetaAbierta();
    void anadeAlFinal();
    void quitaElNombre();
    void nombreQueSale_data();
    void nombreQueSale();
    void cerrojoExcluye();
    void cerrojoDeUnProcesoTerminado();
    void motivoNombraLaRuta();

private:
    QString ruta(const QString &nombre) const
    {
        return dir_->filePath(QStringLiteral("propia/") + nombre);
    }
    QString objetivo() const { return dir_->filePath(QStringLiteral("objetivo")); }
    // False when this system or user cannot make it.
    bool pon(Puesto puesto, const QString &nombre);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<CarpetaPropia> carpeta_;
};

namespace {

bool escribe(const QString &ruta, const QByteArray &datos)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::WriteOnly) && archivo.write(datos) == datos.size();
}

QByteArray leido(const QString &ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

#ifndef Q_OS_WIN
mode_t modo(const QString &ruta)
{
    struct stat datos;
    return lstat(QFile::encodeName(ruta).constData(), &datos) == 0 ? datos.st_mode : 0;
}

// Another user's, where the test may give a file away.
bool daleAOtro(const QString &ruta)
{
    return geteuid() == 0 && lchown(QFile::encodeName(ruta).constData(), 65534, 65534) == 0;
}
#endif

const QByteArray contenidoAjeno = "memoria fiscal de otro\n";

} // namespace

void PruebaArchivoPropio::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    carpeta_ = std::make_unique<CarpetaPropia>(dir_->filePath(QStringLiteral("propia")));
    QVERIFY(carpeta_->estado().usable());
    QVERIFY(escribe(objetivo(), contenidoAjeno));
#ifndef Q_OS_WIN
    QCOMPARE(chmod(QFile::encodeName(objetivo()).constData(), 0644), 0);
#endif
}

void PruebaArchivoPropio::cleanup()
{
    carpeta_.reset();
    dir_.reset();
}

bool PruebaArchivoPropio::pon(Puesto puesto, const QString &nombre)
{
    const QByteArray aqui = QFile::encodeName(ruta(nombre));
#ifdef Q_OS_WIN
    return puesto == Puesto::Carpeta && QDir().mkdir(ruta(nombre));
#else
    switch (puesto) {
    case Puesto::Enlace:
        return symlink(QFile::encodeName(objetivo()).constData(), aqui.constData()) == 0;
    case Puesto::EnlaceRoto:
        return symlink("/no/existe", aqui.constData()) == 0;
    case Puesto::Fifo:
        return mkfifo(aqui.constData(), 0600) == 0;
    case Puesto::Carpeta:
        return mkdir(aqui.constData(), 0700) == 0;
    case Puesto::OtroNombre:
        return link(QFile::encodeName(objetivo()).constData(), aqui.constData()) == 0;
    case Puesto::Abierto:
        return escribe(ruta(nombre), contenidoAjeno) && chmod(aqui.constData(), 0620) == 0;
    case Puesto::Ajeno:
        return escribe(ruta(nombre), contenidoAjeno) && daleAOtro(ruta(nombre));
    }
    return false;
#endif
}

void PruebaArchivoPropio::carpetaSoloDelUsuario()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps LOCALAPPDATA to its user through the folder's own rights");
#else
    const mode_t antes = umask(0);
    CarpetaPropia nueva(dir_->filePath(QStringLiteral("a/b/c")));
    umask(antes);
    QVERIFY(nueva.estado().usable());
    for (const char *parte : {"a", "a/b", "a/b/c"})
        QCOMPARE(modo(dir_->filePath(parte)) & 07777, mode_t(0700));
    // An existing folder of the user's is used as it is.
    QVERIFY(CarpetaPropia(dir_->filePath(QStringLiteral("a/b"))).estado().usable());
#endif
}

void PruebaArchivoPropio::carpetaRechazada_data()
{
    QTest::addColumn<QString>("preparacion");
    QTest::addColumn<Hallazgo::Tipo>("esperado");
    QTest::newRow("archivo") << "archivo" << Hallazgo::Tipo::Archivo;
#ifndef Q_OS_WIN
    QTest::newRow("enlace a una carpeta") << "enlace" << Hallazgo::Tipo::Enlace;
    QTest::newRow("escribible por el grupo") << "0770" << Hallazgo::Tipo::CarpetaAbierta;
    QTest::newRow("escribible por todos") << "1777" << Hallazgo::Tipo::CarpetaAbierta;
    QTest::newRow("de otro usuario") << "ajena" << Hallazgo::Tipo::CarpetaAjena;
#endif
}

void PruebaArchivoPropio::carpetaRechazada()
{
    QFETCH(QString, preparacion);
    QFETCH(Hallazgo::Tipo, esperado);
    const QString otra = dir_->filePath(QStringLiteral("otra"));
    if (preparacion == u"archivo") {
        QVERIFY(escribe(otra, "no soy una carpeta"));
    } else {
#ifndef Q_OS_WIN
        const QByteArray nativa = QFile::encodeName(otra);
        if (preparacion == u"enlace") {
            QCOMPARE(symlink(QFile::encodeName(ruta({})).constData(), nativa.constData()), 0);
        } else {
            QCOMPARE(mkdir(nativa.constData(), 0700), 0);
            if (preparacion == u"ajena" && !daleAOtro(otra))
                QSKIP("only root can give a folder to another user");
            if (preparacion != u"ajena")
                QCOMPARE(chmod(nativa.constData(), preparacion.toUInt(nullptr, 8)), 0);
        }
#endif
    }

    CarpetaPropia rechazada(otra);
    QCOMPARE(rechazada.estado().tipo, esperado);
    // Nothing is written into it, nor into where a link leads.
    QCOMPARE(rechazada.reemplaza(QStringLiteral("r"), "x").tipo, esperado);
    QVERIFY(!QFile::exists(otra + QStringLiteral("/r")));
    QCOMPARE(rechazada.lee(QStringLiteral("r"), 100).hallazgo.tipo, esperado);
    QVERIFY(!rechazada.cierra(QStringLiteral("r.lock")).tomado());
}

void PruebaArchivoPropio::leeLoPropio()
{
    QCOMPARE(carpeta_->lee(QStringLiteral("r"), 100).hallazgo.tipo, Hallazgo::Tipo::Ausente);
    QVERIFY(carpeta_->reemplaza(QStringLiteral("r"), "uno\ndos\n").usable());
    const CarpetaPropia::Lectura lectura = carpeta_->lee(QStringLiteral("r"), 100);
    QVERIFY(lectura.hallazgo.usable());
    QCOMPARE(lectura.datos, QByteArray("uno\ndos\n"));
}

void PruebaArchivoPropio::leeConLimite_data()
{
    QTest::addColumn<int>("tamano");
    QTest::addColumn<bool>("cabe");
    QTest::newRow("vacío") << 0 << true;
    QTest::newRow("justo") << 4096 << true;
    QTest::newRow("uno de más") << 4097 << false;
    QTest::newRow("enorme") << (1 << 20) << false;
}

void PruebaArchivoPropio::leeConLimite()
{
    QFETCH(int, tamano);
    QFETCH(bool, cabe);
    QVERIFY(escribe(ruta(QStringLiteral("r")), QByteArray(tamano, 'x')));
    const CarpetaPropia::Lectura lectura = carpeta_->lee(QStringLiteral("r"), 4096);
    QCOMPARE(lectura.hallazgo.tipo, cabe ? Hallazgo::Tipo::Usable : Hallazgo::Tipo::Grande);
    QCOMPARE(lectura.datos.size(), cabe ? tamano : 0);
    if (!cabe)
        QCOMPARE(lectura.hallazgo.descripcion(), QStringLiteral("un archivo de más de 4096 bytes"));
}

void PruebaArchivoPropio::nadaPorUnEnlace_data()
{
    QTest::addColumn<Puesto>("puesto");
    QTest::addColumn<Operacion>("operacion");
    QTest::addColumn<Hallazgo::Tipo>("esperado");
    const struct
    {
        const char *nombre;
        Puesto puesto;
        Hallazgo::Tipo tipo;
    } puestos[] = {
        {"enlace", Puesto::Enlace, Hallazgo::Tipo::Enlace},
        {"enlace roto", Puesto::EnlaceRoto, Hallazgo::Tipo::Enlace},
        {"fifo", Puesto::Fifo, Hallazgo::Tipo::Fifo},
        {"carpeta", Puesto::Carpeta, Hallazgo::Tipo::Carpeta},
        {"enlace duro", Puesto::OtroNombre, Hallazgo::Tipo::VariosNombres},
        {"escribible por el grupo", Puesto::Abierto, Hallazgo::Tipo::ArchivoAbierto},
        {"de otro usuario", Puesto::Ajeno, Hallazgo::Tipo::ArchivoAjeno},
    };
    const struct
    {
        const char *nombre;
        Operacion operacion;
    } operaciones[] = {
        {"lee", Operacion::Lee},       {"reemplaza", Operacion::Reemplaza},
        {"quita", Operacion::Quita},   {"añade", Operacion::Anade},
        {"cierra", Operacion::Cierra},
    };
    for (const auto &p : puestos) {
        for (const auto &o : operaciones)
            QTest::addRow("%s, %s", p.nombre, o.nombre) << p.puesto << o.operacion << p.tipo;
    }
}

// Whatever stands at the name stays as it was, and so does what a link leads to; the answer
// says what was found, at once (a FIFO never waits for its other end).
void PruebaArchivoPropio::nadaPorUnEnlace()
{
    QFETCH(Puesto, puesto);
    QFETCH(Operacion, operacion);
    QFETCH(Hallazgo::Tipo, esperado);
    const QString nombre = QStringLiteral("r");
    if (!pon(puesto, nombre))
        QSKIP("not made here: Win32 cannot make it, or only root can give a file away");
    const QFileInfo antes(ruta(nombre));
#ifndef Q_OS_WIN
    const mode_t modoAntes = modo(ruta(nombre));
    const mode_t modoObjetivo = modo(objetivo());
#endif

    Hallazgo hallazgo;
    switch (operacion) {
    case Operacion::Lee:
        hallazgo = carpeta_->lee(nombre, 4096).hallazgo;
        break;
    case Operacion::Reemplaza:
        hallazgo = carpeta_->reemplaza(nombre, "registro nuevo\n");
        break;
    case Operacion::Quita:
        hallazgo = carpeta_->quita(nombre);
        break;
    case Operacion::Anade:
        hallazgo = carpeta_->anade(nombre, "línea de más\n");
        break;
    case Operacion::Cierra:
        hallazgo = carpeta_->cierra(nombre).hallazgo();
        break;
    }

    QCOMPARE(hallazgo.tipo, esperado);
    const QFileInfo despues(ruta(nombre));
    QCOMPARE(despues.isSymLink(), antes.isSymLink());
    QCOMPARE(despues.isDir(), antes.isDir());
    QCOMPARE(leido(objetivo()), contenidoAjeno);
#ifndef Q_OS_WIN
    QCOMPARE(modo(ruta(nombre)), modoAntes);
    QCOMPARE(modo(objetivo()), modoObjetivo);
    if (puesto == Puesto::Abierto || puesto == Puesto::Ajeno)
        QCOMPARE(leido(ruta(nombre)), contenidoAjeno);
#endif
    QCOMPARE(QDir(ruta({})).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{nombre});
}

void PruebaArchivoPropio::reemplazaEntero()
{
    QVERIFY(escribe(ruta(QStringLiteral("r")), "viejo, y más largo que el nuevo\n"));
#ifndef Q_OS_WIN
    QCOMPARE(chmod(QFile::encodeName(ruta(QStringLiteral("r"))).constData(), 0644), 0);
#endif
    QVERIFY(carpeta_->reemplaza(QStringLiteral("r"), "nuevo\n").usable());
    QCOMPARE(leido(ruta(QStringLiteral("r"))), QByteArray("nuevo\n"));
    // No temporary file stays beside it.
    QCOMPARE(QDir(ruta({})).entryList(QDir::Files | QDir::Hidden), QStringList{"r"});
#ifndef Q_OS_WIN
    QCOMPARE(modo(ruta(QStringLiteral("r"))) & 07777, mode_t(0600));
#endif
}

// Calls reach the folder that was opened, whatever its name leads to afterwards.
void PruebaArchivoPropio::reemplazaEnLaCarpetaAbierta()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps an open folder from being renamed");
#else
    QVERIFY(QDir().rename(ruta({}), dir_->filePath(QStringLiteral("movida"))));
    QVERIFY(QDir().mkdir(ruta({})));
    QVERIFY(carpeta_->reemplaza(QStringLiteral("r"), "aquí\n").usable());
    QCOMPARE(leido(dir_->filePath(QStringLiteral("movida/r"))), QByteArray("aquí\n"));
    QVERIFY(!QFile::exists(ruta(QStringLiteral("r"))));
#endif
}

void PruebaArchivoPropio::anadeAlFinal()
{
    QVERIFY(carpeta_->anade(QStringLiteral("diario.log"), "uno\n").usable());
    QVERIFY(carpeta_->anade(QStringLiteral("diario.log"), "dos\n").usable());
    QCOMPARE(leido(ruta(QStringLiteral("diario.log"))), QByteArray("uno\ndos\n"));
#ifndef Q_OS_WIN
    QCOMPARE(modo(ruta(QStringLiteral("diario.log"))) & 07777, mode_t(0600));
#endif
}

void PruebaArchivoPropio::quitaElNombre()
{
    QVERIFY(carpeta_->reemplaza(QStringLiteral("r"), "x").usable());
    QVERIFY(carpeta_->quita(QStringLiteral("r")).usable());
    QVERIFY(!QFile::exists(ruta(QStringLiteral("r"))));
    QCOMPARE(carpeta_->quita(QStringLiteral("r")).tipo, Hallazgo::Tipo::Ausente);
}

void PruebaArchivoPropio::nombreQueSale_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::newRow("vacío") << QString();
    QTest::newRow("arriba") << QStringLiteral("..");
    QTest::newRow("sube") << QStringLiteral("../objetivo");
    QTest::newRow("ruta absoluta") << QDir::rootPath() + QStringLiteral("objetivo");
    QTest::newRow("otra carpeta") << QStringLiteral("a/objetivo");
}

void PruebaArchivoPropio::nombreQueSale()
{
    QFETCH(QString, nombre);
    QCOMPARE(carpeta_->reemplaza(nombre, "x").tipo, Hallazgo::Tipo::Fallo);
    QCOMPARE(carpeta_->quita(nombre).tipo, Hallazgo::Tipo::Fallo);
    QCOMPARE(carpeta_->lee(nombre, 100).hallazgo.tipo, Hallazgo::Tipo::Fallo);
    QCOMPARE(leido(objetivo()), contenidoAjeno);
}

void PruebaArchivoPropio::cerrojoExcluye()
{
    std::optional<Cerrojo> primero(carpeta_->cierra(QStringLiteral("r.lock")));
    QVERIFY(primero->tomado());
    // Another open in this very process, as another window would make.
    CarpetaPropia otra(ruta({}));
    QCOMPARE(otra.cierra(QStringLiteral("r.lock")).hallazgo().tipo, Hallazgo::Tipo::Ocupado);
    QVERIFY(carpeta_->cierra(QStringLiteral("s.lock")).tomado());
    // Moved, it is still held; let go, it is free.
    Cerrojo movido = std::move(*primero);
    primero.reset();
    QCOMPARE(otra.cierra(QStringLiteral("r.lock")).hallazgo().tipo, Hallazgo::Tipo::Ocupado);
    movido = Cerrojo(Hallazgo{Hallazgo::Tipo::Ausente});
    QVERIFY(otra.cierra(QStringLiteral("r.lock")).tomado());
}

void PruebaArchivoPropio::cerrojoDeUnProcesoTerminado()
{
#ifdef Q_OS_WIN
    QSKIP("the process tests kill a holder under Wine");
#else
    int tubo[2];
    QCOMPARE(pipe(tubo), 0);
    const pid_t hijo = fork();
    if (hijo == 0) {
        Cerrojo cerrojo = carpeta_->cierra(QStringLiteral("r.lock"));
        const char tomado = cerrojo.tomado() ? 's' : 'n';
        if (write(tubo[1], &tomado, 1) == 1)
            pause();
        _exit(1);
    }
    char tomado = 0;
    QCOMPARE(read(tubo[0], &tomado, 1), ssize_t(1));
    QCOMPARE(tomado, 's');
    QCOMPARE(carpeta_->cierra(QStringLiteral("r.lock")).hallazgo().tipo, Hallazgo::Tipo::Ocupado);
    kill(hijo, SIGKILL);
    waitpid(hijo, nullptr, 0);
    close(tubo[0]);
    close(tubo[1]);
    QVERIFY(carpeta_->cierra(QStringLiteral("r.lock")).tomado());
#endif
}

void PruebaArchivoPropio::motivoNombraLaRuta()
{
    QCOMPARE(Hallazgo{Hallazgo::Tipo::Fifo}.motivo(QStringLiteral("/x/r.txt")),
             QStringLiteral("En «/x/r.txt» hay una tubería con nombre (FIFO)."));
    QCOMPARE(carpeta_->rutaDe(QStringLiteral("r")),
             QDir::toNativeSeparators(ruta(QStringLiteral("r"))));
}

QTEST_GUILESS_MAIN(PruebaArchivoPropio)
#include "tst_archivopropio.moc"
