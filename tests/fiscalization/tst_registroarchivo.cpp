#include "fiscalization/CarpetaEstado.h"
#include "fiscalization/RegistroArchivo.h"
#include "printerfolders.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(ProgramacionPendiente)

// The record of a programming in the program's state folder, which the fixture's environment
// names as it names the virtual printer's.
class PruebaRegistroArchivo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void carpetaDelEntorno();
    void guardaYLee_data();
    void guardaYLee();
    void soloElDuenoLoLee();
    void nuncaLaClave();
    void unoPorSerie();
    void reemplazoSinRestos();
    void quitado();
    void archivoQueNoEsRegistro_data();
    void archivoQueNoEsRegistro();
    void sinCarpetaNoGuarda();

private:
    static ProgramacionPendiente ejemplo();
    QStringList archivos() const;

    std::unique_ptr<PrinterFolders> carpetas_;
    std::unique_ptr<RegistroArchivo> registro_;
};

void PruebaRegistroArchivo::init()
{
    carpetas_ = std::make_unique<PrinterFolders>();
    QVERIFY(carpetas_->isValid());
    registro_ = std::make_unique<RegistroArchivo>(carpetaEstado());
}

void PruebaRegistroArchivo::cleanup()
{
    registro_.reset();
    carpetas_.reset();
}

ProgramacionPendiente PruebaRegistroArchivo::ejemplo()
{
    ProgramacionPendiente programacion;
    programacion.serie = QStringLiteral("KV61000000001");
    programacion.ruc = "155625946-2-2016";
    programacion.nombre = "Panader\xED"
                          "a \xD1"
                          "and\xFA, S.A.";
    programacion.direccion = "Calle 50";
    programacion.telefonos = "507-123-4567";
    programacion.opcional = "";
    programacion.horaLimite = "05";
    programacion.reporteZ = ReporteZAutomatico::Inactivo;
    programacion.respuestas = {{3, 1}, {4, -27}, {5, -2}};
    return programacion;
}

QStringList PruebaRegistroArchivo::archivos() const
{
    return QDir(carpetaEstado()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

void PruebaRegistroArchivo::carpetaDelEntorno()
{
    const QString esperada =
        carpetas_->path(QString(PrinterFolders::stateFolder).replace("korvfi32", "fiscalizador"));
    QCOMPARE(QDir::cleanPath(carpetaEstado()), QDir::cleanPath(esperada));
}

void PruebaRegistroArchivo::guardaYLee_data()
{
    QTest::addColumn<ProgramacionPendiente>("programacion");
    QTest::newRow("como se escribe") << ejemplo();
    // Bytes a line-based file could take for its own: separators, escapes, spaces at the ends.
    ProgramacionPendiente rara = ejemplo();
    rara.serie = QStringLiteral("KV/6100\\:*? 1");
    rara.ruc = "  8-1=2%41 ";
    rara.nombre = "=\r\n%";
    rara.direccion = QByteArray(48, ' ');
    rara.opcional = "\x80\x81\x9F\xFF";
    rara.horaLimite = "22";
    rara.reporteZ = ReporteZAutomatico::Activo;
    QTest::newRow("bytes raros") << rara;
}

void PruebaRegistroArchivo::guardaYLee()
{
    QFETCH(ProgramacionPendiente, programacion);
    QVERIFY(registro_->guarda(programacion));

    // Another registry on the same folder, as after a restart.
    RegistroArchivo tras(carpetaEstado());
    const RegistroHallado leido = tras.busca(programacion.serie);
    QCOMPARE(leido.estado, RegistroHallado::Estado::Usable);
    QVERIFY(leido.programacion == programacion);
    QCOMPARE(tras.busca(QStringLiteral("KV61000000002")).estado, RegistroHallado::Estado::Ninguno);
}

void PruebaRegistroArchivo::soloElDuenoLoLee()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps a user's LOCALAPPDATA to that user through the folder's own rights");
#endif
    QVERIFY(registro_->guarda(ejemplo()));
    const QFile::Permissions permisos = QFile::permissions(registro_->archivoDe(ejemplo().serie));
    QCOMPARE(permisos, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void PruebaRegistroArchivo::nuncaLaClave()
{
    ProgramacionPendiente programacion = ejemplo();
    ArgumentosFiscalizacion argumentos = programacion.argumentos();
    argumentos.clave = "CLAVE-SECRETA";
    argumentos.dv = "77";

    QVERIFY(registro_->guarda(programacionDe(programacion.serie, argumentos)));

    const QByteArray guardado = PrinterFolders::read(registro_->archivoDe(programacion.serie));
    QVERIFY(!guardado.isEmpty());
    QVERIFY(!guardado.contains("CLAVE-SECRETA"));
    QVERIFY(!guardado.contains("77"));
    QVERIFY(registro_->busca(programacion.serie).programacion.argumentos().clave.isEmpty());
}

void PruebaRegistroArchivo::unoPorSerie()
{
    ProgramacionPendiente otraImpresora = ejemplo();
    otraImpresora.serie = QStringLiteral("KV61000000002");
    ProgramacionPendiente segunda = ejemplo();
    segunda.ruc = "8-442-445";

    QVERIFY(registro_->guarda(ejemplo()));
    QVERIFY(registro_->guarda(otraImpresora));
    QVERIFY(registro_->guarda(segunda));

    QCOMPARE(archivos().size(), 2);
    QCOMPARE(registro_->busca(ejemplo().serie).programacion.ruc, QByteArray("8-442-445"));
    QCOMPARE(registro_->busca(otraImpresora.serie).programacion.ruc, ejemplo().ruc);
}

// Written whole beside the old one and renamed over it: no temporary file stays, and the record
// read is the old or the new, never a mix.
void PruebaRegistroArchivo::reemplazoSinRestos()
{
    QVERIFY(registro_->guarda(ejemplo()));
    const QString archivo = registro_->archivoDe(ejemplo().serie);
    ProgramacionPendiente corta = ejemplo();
    corta.nombre = "A";
    corta.direccion.clear();

    QVERIFY(registro_->guarda(corta));

    QCOMPARE(archivos(), QStringList({QFileInfo(archivo).fileName()}));
    QCOMPARE(PrinterFolders::read(archivo), textoDe(corta));
}

void PruebaRegistroArchivo::quitado()
{
    QVERIFY(registro_->guarda(ejemplo()));
    registro_->quita(ejemplo().serie);
    QVERIFY(archivos().isEmpty());
    QCOMPARE(registro_->busca(ejemplo().serie).estado, RegistroHallado::Estado::Ninguno);
    registro_->quita(ejemplo().serie); // nothing left to remove
}

void PruebaRegistroArchivo::archivoQueNoEsRegistro_data()
{
    QTest::addColumn<QByteArray>("contenido");
    const QByteArray bueno = textoDe(ejemplo());
    QTest::newRow("vacío") << QByteArray();
    QTest::newRow("cortado") << bueno.left(bueno.size() - 1);
    QTest::newRow("una línea de más") << bueno + "clave=x\n";
    QTest::newRow("otra clave") << QByteArray(bueno).replace("ruc=", "rut=");
    QTest::newRow("cierre Z ilegible") << QByteArray(bueno).replace("reporte_z=no", "reporte_z=1");
    // Renamed by hand: it names another printer.
    QTest::newRow("de otra serie") << QByteArray(bueno).replace("KV61000000001", "KV61000000002");
    // Well formed, but far bigger than any record.
    QTest::newRow("enorme") << QByteArray(bueno).replace("nombre=",
                                                         "nombre=" + QByteArray(5000, 'A'));
}

void PruebaRegistroArchivo::archivoQueNoEsRegistro()
{
    QFETCH(QByteArray, contenido);
    const QString archivo = registro_->archivoDe(ejemplo().serie);
    QVERIFY(PrinterFolders::write(archivo, contenido));

    const RegistroHallado hallado = registro_->busca(ejemplo().serie);
    QCOMPARE(hallado.estado, RegistroHallado::Estado::Inutilizable);
    QVERIFY2(hallado.motivo.contains(QDir::toNativeSeparators(archivo)),
             qPrintable(hallado.motivo));
    QCOMPARE(PrinterFolders::read(archivo), contenido); // kept as it was
}

void PruebaRegistroArchivo::sinCarpetaNoGuarda()
{
    // A file where the folder should be.
    QVERIFY(PrinterFolders::write(carpetaEstado(), "no es una carpeta"));
    QVERIFY(!registro_->guarda(ejemplo()));
    QCOMPARE(registro_->busca(ejemplo().serie).estado, RegistroHallado::Estado::Ninguno);
}

QTEST_GUILESS_MAIN(PruebaRegistroArchivo)
#include "tst_registroarchivo.moc"
