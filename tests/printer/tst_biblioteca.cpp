#include "printer/ArchivoBiblioteca.h"
#include "printer/BibliotecaKorvelan.h"
#include "printer/CargaBiblioteca.h"
#include "printerfolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Loading the printer library: all twelve functions or a clear refusal.
class PruebaBiblioteca : public QObject
{
    Q_OBJECT

private slots:
    // First: once a libkorvfi32.so is loaded, the dynamic loader answers its name with it.
    void explicaPorQueNoCarga_data();
    void explicaPorQueNoCarga();
    void nombraLasFuncionesQueFaltan();
    void nombraLaDeLaRutaDelSistema();
    void nombraLaUnicaFuncionQueFalta_data();
    void nombraLaUnicaFuncionQueFalta();
    void cargaLaDeLaCarpetaDelPrograma();
    void identificaLaCargada();
    void describeElArchivo_data();
    void describeElArchivo();
#ifdef Q_OS_WIN
    void resuelveLosNombresDecorados_data();
    void resuelveLosNombresDecorados();
#endif

private:
    // Nothing is ever written here, so a load from this folder finds no library in it and has to
    // turn to the system's search.
    QTemporaryDir vacia_;
    // Filled by explicaPorQueNoCarga_data and read later by the test itself. It is a member so
    // that the folder outlasts the data function; a local one would be deleted with its file
    // before the rows run.
    QTemporaryDir conBasura_;
};

Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// Joins with a plain slash and keeps the folder as written, while the QString overload converts to
// native separators. On Windows the choice shows: C:/x gives C:/x/KORVFI32.DLL here and
// C:\x\KORVFI32.DLL there. Passing a bare literal or a QStringLiteral therefore decides which form
// is expected.
QString enCarpeta(const char *carpeta)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(carpeta), nombreArchivoBiblioteca());
}

QString enCarpeta(const QString &carpeta)
{
    return QDir::toNativeSeparators(QDir(carpeta).filePath(nombreArchivoBiblioteca()));
}

#ifndef Q_OS_WIN
// The system's own reason, which the message keeps below its own words.
QString motivoDelSistema(const QString &ruta)
{
    // Provokes the same failure through QLibrary and takes its text, since the loader's wording
    // differs between systems and cannot be written out in the test. It serves only for names that
    // fail to load.
    QLibrary biblioteca(ruta);
    biblioteca.load();
    return biblioteca.errorString();
}
#endif

} // namespace

void PruebaBiblioteca::cargaLaDeLaCarpetaDelPrograma()
{
    // A named local, so that it lasts through the load and the call below; a temporary would be
    // gone before carga runs.
    const PrinterFolders carpetas;
    QString error;

    const auto biblioteca = BibliotecaKorvelan::carga(QStringLiteral(CARPETA_VIRTUAL), error);

    // A failed check returns from the test, so the pointer is not dereferenced below when it is
    // null.
    QVERIFY2(biblioteca, qPrintable(error));
    QCOMPARE(biblioteca->ruta(), enCarpeta(CARPETA_VIRTUAL));
    // The library function receives a bare char pointer and no length, so the buffer must have its
    // full capacity before the call.
    BufferTexto serie(ImpresoraFiscal::capacidadSerie);
    QCOMPARE(biblioteca->Korvelan_FI_NumeroSerieMFD(serie), 1);
    QVERIFY(!serie.respuesta().trimmed().isEmpty());
}

void PruebaBiblioteca::identificaLaCargada()
{
    const PrinterFolders carpetas;
    QString error;
    const QString ruta = enCarpeta(CARPETA_VIRTUAL);

    const auto biblioteca = BibliotecaKorvelan::carga(QStringLiteral(CARPETA_VIRTUAL), error);

    QVERIFY2(biblioteca, qPrintable(error));
    const ArchivoBiblioteca &archivo = biblioteca->archivo();
    // Under Wine the build's folder gets its drive.
    QCOMPARE(archivo.ruta, QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath()));
    QFile leido(ruta);
    QVERIFY(leido.open(QIODevice::ReadOnly));
    const QByteArray bytes = leido.readAll();
    QCOMPARE(archivo.tamano, bytes.size());
    QCOMPARE(archivo.sha256, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
#ifdef Q_OS_WIN
    // The project's version, which the virtual printer's resources carry.
    QCOMPARE(archivo.version, QStringLiteral("1.0.0.0"));
#else
    QCOMPARE(archivo.version, QString());
#endif
}

void PruebaBiblioteca::describeElArchivo_data()
{
    QTest::addColumn<std::optional<QByteArray>>("contenido");
    QTest::addColumn<QString>("descripcion");

    // Digests from the published SHA-256 test vectors.
    QTest::newRow("abc") << std::optional<QByteArray>("abc")
                         << QStringLiteral(", 3 bytes, SHA-256 ba7816bf8f01cfea414140de5dae2223b00"
                                           "361a396177a9cb410ff61f20015ad");
    QTest::newRow("vacio") << std::optional<QByteArray>(QByteArray())
                           << QStringLiteral(", 0 bytes, SHA-256 e3b0c44298fc1c149afbf4c8996fb924"
                                             "27ae41e4649b934ca495991b7852b855");
    QTest::newRow("ausente") << std::optional<QByteArray>()
                             << QStringLiteral(", que no se pudo leer");
}

void PruebaBiblioteca::describeElArchivo()
{
    QFETCH(std::optional<QByteArray>, contenido);
    QFETCH(QString, descripcion);
    const QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("biblioteca.bin"));
    if (contenido)
        QVERIFY(PrinterFolders::write(ruta, *contenido));

    QCOMPARE(descripcionDe(identificaArchivo(ruta)), QDir::toNativeSeparators(ruta) + descripcion);
}

void PruebaBiblioteca::nombraLasFuncionesQueFaltan()
{
    QString error;

    const auto biblioteca =
        BibliotecaKorvelan::carga(QStringLiteral(CARPETA_PRUEBAS "/incompleta"), error);

    QVERIFY(!biblioteca);
    QVERIFY2(error.contains(enCarpeta(QStringLiteral(CARPETA_PRUEBAS "/incompleta"))),
             qPrintable(error));
    // The plural wording, for ten missing functions; nombraLaUnicaFuncionQueFalta checks the
    // singular.
    QVERIFY(error.contains(QStringLiteral("las funciones")));
    // Named plainly, even where decorated names were looked for too.
    for (const char *falta :
         {"Korvelan_FI_NumeroSerieMFD", "Korvelan_FI_ClichePropietario", "Korvelan_FI_FechaHora",
          "Korvelan_FI_RUCDV", "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
          "Korvelan_FI_CambiaSimboloMoneda", "Korvelan_FI_ProgramaAlicuota",
          "Korvelan_FI_ActivaDesactivaReporteZAutomatico", "Korvelan_FI_HoraLimiteReporteZ",
          "Korvelan_FI_ProgramaClicheMFD"})
        QVERIFY2(error.contains(QLatin1String(falta)), falta);
    // A decorated name would carry an @ and its argument bytes. The whole message is searched,
    // path included, so the folder's own path must not contain an @.
    QVERIFY(!error.contains(QStringLiteral("@")));
    QVERIFY(!error.contains(QStringLiteral("Korvelan_FI_CGC_IE")));
    QVERIFY(!error.contains(QStringLiteral("Korvelan_FI_LecturaX")));
}

// Found by the system, not beside the program: the message names the file loaded, not the one
// beside the program, which does not exist.
void PruebaBiblioteca::nombraLaDeLaRutaDelSistema()
{
    // Made absolute because the expected message gives the full path, whatever the working
    // directory is.
    const QString enElSistema =
        QFileInfo(QStringLiteral(CARPETA_PRUEBAS "/incompleta")).absoluteFilePath();
#ifdef Q_OS_WIN
    const QByteArray ruta = qgetenv("PATH");
    // Put in front, so that this folder is searched before the others in PATH.
    qputenv("PATH", QFile::encodeName(QDir::toNativeSeparators(enElSistema)) + ';' + ruta);
#else
    // The loader answers the bare name with a library of that name it has loaded.
    QLibrary(enCarpeta(enElSistema)).load();
#endif
    QString error;

    const auto biblioteca = BibliotecaKorvelan::carga(vacia_.path(), error);

#ifdef Q_OS_WIN
    // Restored before the first check, because a failing QVERIFY leaves the function and later
    // tests would run with the altered PATH.
    qputenv("PATH", ruta);
#endif
    QVERIFY(!biblioteca);
    const QString nombrada =
        QStringLiteral("La biblioteca de la impresora fiscal «%1» no tiene las funciones: ")
            .arg(enCarpeta(enElSistema));
    // Only the start is compared: it settles which file is blamed, while the list of functions is
    // left to nombraLasFuncionesQueFaltan.
    QVERIFY2(error.startsWith(nombrada), qPrintable(error));
}

void PruebaBiblioteca::nombraLaUnicaFuncionQueFalta_data()
{
    QTest::addColumn<QString>("funcion");
// Applied to each function in KORVFI32_FUNCTIONS, it makes one row whose name and value are both
// the function's name, so a function added to that list gets its row without a change here.
#define KORVELAN_FILA(nombre) QTest::newRow(#nombre) << QStringLiteral(#nombre);
    KORVFI32_FUNCTIONS(KORVELAN_FILA)
#undef KORVELAN_FILA
}

void PruebaBiblioteca::nombraLaUnicaFuncionQueFalta()
{
    QFETCH(QString, funcion);
    // Each row needs a library built into its own folder, such as sin_Korvelan_FI_LecturaX.
    // Without that folder the load fails for another reason and the message does not match.
    const QString carpeta = QStringLiteral(CARPETA_PRUEBAS "/sin_") + funcion;
    QString error;

    const auto biblioteca = BibliotecaKorvelan::carga(carpeta, error);

    QVERIFY(!biblioteca);
    // Both values go into a single arg call, which replaces them in one pass, so a % sequence
    // inside the path is not taken for a placeholder.
    QCOMPARE(error, QStringLiteral("La biblioteca de la impresora fiscal «%1» no tiene la función: "
                                   "%2.")
                        .arg(enCarpeta(carpeta), funcion));
}

void PruebaBiblioteca::explicaPorQueNoCarga_data()
{
    QTest::addColumn<QString>("carpeta");
    QTest::addColumn<QString>("esperado");

    // Plain text under the library's own file name, so that carga picks it up and the system has
    // to reject it.
    QFile basura(QDir(conBasura_.path()).filePath(nombreArchivoBiblioteca()));
    QVERIFY(basura.open(QIODevice::WriteOnly));
    basura.write("[retornos]\nKorvelan_FI_LecturaX = 0\n");
    // Closing flushes the text to disk; on other systems than Windows it is read again a few lines
    // below.
    basura.close();
#ifdef Q_OS_WIN
    const QString instala =
        QStringLiteral("Instale la KORVFI32.DLL de 32 bits del fabricante junto "
                       "a fiscalizador.exe o en la carpeta del sistema.");
    QTest::newRow("ninguna")
        << vacia_.path()
        << QStringLiteral("No se encontró la biblioteca de la impresora fiscal KORVFI32.DLL: no "
                          "está junto al programa, en «%1», ni en las carpetas del sistema.\n\n%2")
               .arg(enCarpeta(vacia_.path()), instala);
    QTest::newRow("de 64 bits")
        << QStringLiteral(CARPETA_PRUEBAS "/de64bits")
        << QStringLiteral("La biblioteca de la impresora fiscal «%1» es de 64 bits, y este "
                          "programa de 32 bits solo puede cargar una de 32 bits.\n\n%2")
               .arg(enCarpeta(QStringLiteral(CARPETA_PRUEBAS "/de64bits")), instala);
    QTest::newRow("no es una DLL")
        << conBasura_.path()
        << QStringLiteral("El archivo «%1» no es una biblioteca de Windows de 32 bits.\n\n%2")
               .arg(enCarpeta(conBasura_.path()), instala);
    // The advice differs from the other rows: the library itself is in place, so the message names
    // the DLL it lacks instead of asking for the library again.
    QTest::newRow("le falta una dependencia")
        << QStringLiteral(CARPETA_PRUEBAS "/dependiente")
        << QStringLiteral("La biblioteca de la impresora fiscal «%1» necesita la biblioteca "
                          "«AUSENTE.DLL», que no está en este equipo.\n\nInstale el software "
                          "completo del fabricante de la impresora, o copie «AUSENTE.DLL» junto a "
                          "fiscalizador.exe.")
               .arg(enCarpeta(QStringLiteral(CARPETA_PRUEBAS "/dependiente")));
#else
    // The reason expected is the one for the bare name, the system-wide search, and not the one
    // for the path beside the program. The next row expects the reason for the full path.
    QTest::newRow("ninguna")
        << vacia_.path()
        << QStringLiteral(
               "No se pudo cargar la biblioteca de la impresora fiscal «libkorvfi32.so», "
               "que debe estar junto al programa, en «%1», o en las rutas de "
               "bibliotecas del sistema.\n\n%2")
               .arg(enCarpeta(vacia_.path()), motivoDelSistema(QStringLiteral("libkorvfi32.so")));
    QTest::newRow("no es una biblioteca")
        << conBasura_.path()
        << QStringLiteral("No se pudo cargar la biblioteca de la impresora fiscal «%1».\n\n%2")
               .arg(enCarpeta(conBasura_.path()), motivoDelSistema(enCarpeta(conBasura_.path())));
#endif
}

void PruebaBiblioteca::explicaPorQueNoCarga()
{
    QFETCH(QString, carpeta);
    QFETCH(QString, esperado);
    QString error;

    const auto biblioteca = BibliotecaKorvelan::carga(carpeta, error);

    QVERIFY(!biblioteca);
    QCOMPARE(error, esperado);
}

#ifdef Q_OS_WIN
// On 32-bit Windows __stdcall adds the bytes of the arguments to the name. Korvelan_FI_FechaHora
// takes a pointer and an int, 4 bytes each, so it is exported as Korvelan_FI_FechaHora@8 in the
// first folder and _Korvelan_FI_FechaHora@8 in the second.
void PruebaBiblioteca::resuelveLosNombresDecorados_data()
{
    QTest::addColumn<QString>("carpeta");
    QTest::newRow("Name@N, de MinGW") << QStringLiteral(CARPETA_PRUEBAS "/decorada_mingw");
    QTest::newRow("_Name@N, de Microsoft") << QStringLiteral(CARPETA_PRUEBAS "/decorada_microsoft");
}

void PruebaBiblioteca::resuelveLosNombresDecorados()
{
    QFETCH(QString, carpeta);
    QString error;

    const auto biblioteca = BibliotecaKorvelan::carga(carpeta, error);

    QVERIFY2(biblioteca, qPrintable(error));
    BufferTexto serie(ImpresoraFiscal::capacidadSerie);
    QCOMPARE(biblioteca->Korvelan_FI_NumeroSerieMFD(serie), 1);
    // The text proves that the decorated library answered, and not another one found on the way.
    // It copies eight characters and no terminator, so what follows them is whatever the buffer
    // held before.
    QCOMPARE(serie.respuesta().trimmed(), QByteArray("DECORADA"));
}
#endif

QTEST_GUILESS_MAIN(PruebaBiblioteca)
#include "tst_biblioteca.moc"
