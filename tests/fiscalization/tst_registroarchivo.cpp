#include "app/CarpetaEstado.h"
#include "fiscalization/RegistroArchivo.h"
#include "printerfolders.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

// Lets QVariant hold the struct, which the test table needs to carry it from addColumn() to
// QFETCH.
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
    void valorComoTecleado_data();
    void valorComoTecleado();
    void otraCosaEnSuLugar_data();
    void otraCosaEnSuLugar();
    void carpetaQueNoEsPropia_data();
    void carpetaQueNoEsPropia();
    void carpetaSoloDelUsuario();
    void sinCarpetaNoGuarda();
    void reservaExcluye();
    void reservaNoSigueEnlaces();

private:
    static ProgramacionPendiente ejemplo();
    // The example's record with one line's value replaced, as written on disk.
    static QByteArray conValor(const char *clave, const QByteArray &valor);
    QStringList archivos() const;

    std::unique_ptr<PrinterFolders> carpetas_;
    std::unique_ptr<RegistroArchivo> registro_;
};

void PruebaRegistroArchivo::init()
{
    // The folders come first because carpetaEstado() takes its answer from the environment they
    // set up. If they are not valid, QVERIFY leaves init() early and Qt Test does not run the test
    // body.
    carpetas_ = std::make_unique<PrinterFolders>();
    QVERIFY(carpetas_->isValid());
    registro_ = std::make_unique<RegistroArchivo>(carpetaEstado());
}

void PruebaRegistroArchivo::cleanup()
{
    // Reverse order of init(): the registry goes before the folders it works on.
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
    programacion.fechaHora = "221226091602";
    return programacion;
}

QByteArray PruebaRegistroArchivo::conValor(const char *clave, const QByteArray &valor)
{
    QList<QByteArray> lineas = textoDe(ejemplo()).split('\n');
    for (QByteArray &linea : lineas) {
        if (linea.startsWith(QByteArray(clave) + '='))
            linea = clave + ('=' + valor);
    }
    return lineas.join('\n');
}

QStringList PruebaRegistroArchivo::archivos() const
{
    // Hidden and system files are listed too, so a leftover temporary file cannot escape the
    // counts made with this list.
    return QDir(carpetaEstado()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

void PruebaRegistroArchivo::carpetaDelEntorno()
{
    // The expected path is the virtual printer's state folder with only the program's name
    // changed; cleanPath() on both sides keeps spelling differences in the path from failing the
    // test.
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
    rara.nombre = "=% a=b";
    rara.direccion = QByteArray(48, ' ');
    rara.opcional = "\x80\x9F\xFF";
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
    // Qt reports the owner's rights a second time as the current user's, so a file private to its
    // owner shows both pairs. The comparison is exact: one group or other bit fails it.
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

// Each value is held to what its field would have taken typed, and the first that fails is
// named; the file is kept as it was.
void PruebaRegistroArchivo::valorComoTecleado_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("nombrado");
    QTest::newRow("salto de línea") << conValor("nombre", "Panader%0Aia")
                                    << "«Razón social» tiene un carácter que el campo no admite, "
                                       "U+000A";
    QTest::newRow("nulo") << conValor("nombre", "Pan%00") << "U+0000";
    QTest::newRow("tabulador") << conValor("direccion", "Calle%0950") << "«Dirección fiscal»";
    QTest::newRow("espacio duro") << conValor("telefonos", "507%A0123") << "U+00A0";
    QTest::newRow("guion blando") << conValor("opcional", "a%ADb") << "U+00AD";
    QTest::newRow("control de Windows-1252") << conValor("opcional", "%81") << "U+0081";
    QTest::newRow("200 caracteres")
        << conValor("nombre", QByteArray(200, 'A'))
        << "«Razón social» tiene 200 caracteres y el campo admite hasta 48";
    QTest::newRow("una línea de 49") << conValor("direccion", QByteArray(49, 'A')) << "hasta 48";
    QTest::newRow("RUC largo") << conValor("ruc", QByteArray(26, '8')) << "«RUC» tiene 26";
    QTest::newRow("sin RUC") << conValor("ruc", "") << "«RUC» está vacío";
    QTest::newRow("sin teléfonos") << conValor("telefonos", "") << "«Teléfonos» está vacío";
    QTest::newRow("hora fuera de rango") << conValor("hora_limite", "23") << "«23»";
    QTest::newRow("hora de una cifra") << conValor("hora_limite", "5") << "«5»";
    QTest::newRow("hora negativa") << conValor("hora_limite", "-1") << "«-1»";
    QTest::newRow("hora con signo") << conValor("hora_limite", "+5") << "«+5»";
    QTest::newRow("cierre Z ilegible") << conValor("reporte_z", "1") << "cierre Z automático";
    QTest::newRow("respuesta de la identidad") << conValor("respuestas", "2:1") << "respuestas";
    QTest::newRow("respuesta tras el último paso")
        << conValor("respuestas", "13:1") << "respuestas";
    QTest::newRow("respuesta repetida") << conValor("respuestas", "3:1,3:-2") << "respuestas";
    QTest::newRow("respuesta ilegible") << conValor("respuestas", "3:1,") << "respuestas";
    // Two bad values: the first in the file's order is named.
    QTest::newRow("el primero que falla")
        << QByteArray(conValor("nombre", "a%0Ab")).replace("reporte_z=no", "reporte_z=1")
        << "«Razón social»";
    // The first line names the format's version.
    const QByteArray bueno = textoDe(ejemplo());
    QVERIFY(bueno.startsWith("formato=3\n"));
    // As the version before wrote it: no version, no answers.
    QList<QByteArray> lineas = bueno.split('\n');
    lineas.removeFirst();
    lineas.removeIf([](const QByteArray &linea) { return linea.startsWith("respuestas="); });
    const QByteArray anterior = lineas.join('\n');
    QTest::newRow("de la versión anterior") << anterior << "versión anterior";
    QTest::newRow("de una versión posterior")
        << QByteArray(bueno).replace("formato=3", "formato=4") << "formato «4»";
    QTest::newRow("fecha y hora cortas") << conValor("fecha_hora", "2212260916") << "«2212260916»";
    QTest::newRow("fecha y hora con letras")
        << conValor("fecha_hora", "22122609160A") << "«22122609160A»";
}

void PruebaRegistroArchivo::valorComoTecleado()
{
    QFETCH(QByteArray, contenido);
    QFETCH(QString, nombrado);
    const QString archivo = registro_->archivoDe(ejemplo().serie);
    QVERIFY(PrinterFolders::write(archivo, contenido));

    const RegistroHallado hallado = registro_->busca(ejemplo().serie);
    QCOMPARE(hallado.estado, RegistroHallado::Estado::Inutilizable);
    QVERIFY2(hallado.motivo.startsWith(QStringLiteral("El registro «%1» no se puede usar: ")
                                           .arg(QDir::toNativeSeparators(archivo))),
             qPrintable(hallado.motivo));
    QVERIFY2(hallado.motivo.contains(nombrado), qPrintable(hallado.motivo));
    QCOMPARE(PrinterFolders::read(archivo), contenido);
}

void PruebaRegistroArchivo::otraCosaEnSuLugar_data()
{
    QTest::addColumn<QString>("puesto");
    QTest::addColumn<QString>("hallado");
#ifndef Q_OS_WIN
    QTest::newRow("enlace a un registro") << "enlace"
                                          << "un enlace simbólico";
    QTest::newRow("fifo") << "fifo"
                          << "una tubería con nombre (FIFO)";
    QTest::newRow("escribible por el grupo") << "0660"
                                             << "un archivo que otros usuarios pueden modificar";
    QTest::newRow("de otro usuario") << "ajeno"
                                     << "un archivo de otro usuario";
#endif
    QTest::newRow("carpeta") << "carpeta"
                             << "una carpeta";
}

// Whatever else stands at the record's path is named, and neither it nor what a link leads to
// is read, replaced or removed.
void PruebaRegistroArchivo::otraCosaEnSuLugar()
{
    QFETCH(QString, puesto);
    QFETCH(QString, hallado);
    const QString archivo = registro_->archivoDe(ejemplo().serie);
    QVERIFY(QDir().mkpath(carpetaEstado()));
    // A record as good as any, elsewhere: a link to it must not make it this printer's.
    const QString objetivo = carpetas_->path(QStringLiteral("memoria.txt"));
    QVERIFY(PrinterFolders::write(objetivo, textoDe(ejemplo())));
    if (puesto == u"carpeta") {
        QVERIFY(QDir().mkdir(archivo));
    } else {
#ifndef Q_OS_WIN
        const QByteArray aqui = QFile::encodeName(archivo);
        if (puesto == u"enlace")
            QCOMPARE(symlink(QFile::encodeName(objetivo).constData(), aqui.constData()), 0);
        else if (puesto == u"fifo")
            QCOMPARE(mkfifo(aqui.constData(), 0600), 0);
        else
            QVERIFY(PrinterFolders::write(archivo, textoDe(ejemplo())));
        if (puesto == u"0660")
            QCOMPARE(chmod(aqui.constData(), 0660), 0);
        if (puesto == u"ajeno" && (geteuid() != 0 || chown(aqui.constData(), 65534, 65534) != 0))
            QSKIP("only root can give a file to another user");
#endif
    }
    const QMap<QString, QByteArray> antes = carpetas_->snapshot();

    const RegistroHallado encontrado = registro_->busca(ejemplo().serie);
    QCOMPARE(encontrado.estado, RegistroHallado::Estado::Inutilizable);
    QCOMPARE(encontrado.motivo,
             QStringLiteral("En «%1» hay %2.").arg(QDir::toNativeSeparators(archivo), hallado));
    QVERIFY(!registro_->guarda(ejemplo()));
    registro_->quita(ejemplo().serie);
    QCOMPARE(carpetas_->snapshot(), antes);
}

void PruebaRegistroArchivo::carpetaQueNoEsPropia_data()
{
    QTest::addColumn<QString>("puesto");
    QTest::addColumn<QString>("hallado");
    QTest::newRow("un archivo") << "archivo"
                                << "un archivo y no una carpeta";
#ifndef Q_OS_WIN
    QTest::newRow("abierta a todos") << "0777"
                                     << "una carpeta en la que otros usuarios pueden escribir";
    QTest::newRow("abierta al grupo") << "0770"
                                      << "una carpeta en la que otros usuarios pueden escribir";
    QTest::newRow("de otro usuario") << "ajena"
                                     << "una carpeta de otro usuario";
    QTest::newRow("enlace a una carpeta") << "enlace"
                                          << "un enlace simbólico";
#endif
}

// A record in a folder that is not the program's own is never used, nor one written there.
void PruebaRegistroArchivo::carpetaQueNoEsPropia()
{
    QFETCH(QString, puesto);
    QFETCH(QString, hallado);
    const QString carpeta = carpetaEstado();
    if (puesto == u"archivo") {
        QVERIFY(PrinterFolders::write(carpeta, "no es una carpeta"));
    } else {
#ifndef Q_OS_WIN
        const QString otra = carpetas_->path(QStringLiteral("otra"));
        const bool enlace = puesto == u"enlace";
        QVERIFY(QDir().mkpath(enlace ? otra : carpeta));
        const QByteArray nativa = QFile::encodeName(carpeta);
        if (enlace) {
            QVERIFY(QDir().mkpath(QFileInfo(carpeta).path()));
            QCOMPARE(symlink(QFile::encodeName(otra).constData(), nativa.constData()), 0);
        } else if (puesto == u"ajena") {
            if (geteuid() != 0 || chown(nativa.constData(), 65534, 65534) != 0)
                QSKIP("only root can give a folder to another user");
        } else {
            QCOMPARE(chmod(nativa.constData(), puesto.toUInt(nullptr, 8)), 0);
        }
        const QString registro = (enlace ? otra : carpeta) + QStringLiteral("/") +
                                 QFileInfo(registro_->archivoDe(ejemplo().serie)).fileName();
        QVERIFY(PrinterFolders::write(registro, textoDe(ejemplo())));
#endif
    }
    const QMap<QString, QByteArray> antes = carpetas_->snapshot();

    const RegistroHallado encontrado = registro_->busca(ejemplo().serie);
    QCOMPARE(encontrado.estado, RegistroHallado::Estado::Inutilizable);
    QCOMPARE(encontrado.motivo,
             QStringLiteral("En «%1» hay %2.").arg(QDir::toNativeSeparators(carpeta), hallado));
    QVERIFY(!registro_->guarda(ejemplo()));
    registro_->quita(ejemplo().serie);
    QCOMPARE(registro_->reserva(ejemplo().serie).estado, ReservaPedida::Estado::Imposible);
    QCOMPARE(carpetas_->snapshot(), antes);
}

void PruebaRegistroArchivo::carpetaSoloDelUsuario()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps a user's LOCALAPPDATA to that user through the folder's own rights");
#else
    QVERIFY(registro_->guarda(ejemplo()));
    QCOMPARE(QFile::permissions(carpetaEstado()), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadUser |
                                                      QFile::WriteUser | QFile::ExeUser);
#endif
}

void PruebaRegistroArchivo::sinCarpetaNoGuarda()
{
    RegistroArchivo sinCarpeta{QString()};
    QVERIFY(!sinCarpeta.guarda(ejemplo()));
    QCOMPARE(sinCarpeta.busca(ejemplo().serie).estado, RegistroHallado::Estado::Ninguno);
    QCOMPARE(sinCarpeta.reserva(ejemplo().serie).estado, ReservaPedida::Estado::Imposible);
}

// One serial reserved at a time by any registry on the folder, as another session's copy
// would have it; another serial is free, and a reservation that goes frees it.
void PruebaRegistroArchivo::reservaExcluye()
{
    ReservaPedida primera = registro_->reserva(ejemplo().serie);
    QCOMPARE(primera.estado, ReservaPedida::Estado::Hecha);
    QVERIFY(primera.reserva);
    QVERIFY(QFile::exists(registro_->cerrojoDe(ejemplo().serie)));

    RegistroArchivo otraSesion(carpetaEstado());
    QCOMPARE(otraSesion.reserva(ejemplo().serie).estado, ReservaPedida::Estado::Ocupada);
    QCOMPARE(otraSesion.reserva(QStringLiteral("KV61000000002")).estado,
             ReservaPedida::Estado::Hecha);
    primera.reserva.reset();
    QCOMPARE(otraSesion.reserva(ejemplo().serie).estado, ReservaPedida::Estado::Hecha);
}

void PruebaRegistroArchivo::reservaNoSigueEnlaces()
{
#ifdef Q_OS_WIN
    QSKIP("the Wine process tests put a Unix link in the prefix");
#else
    const QString objetivo = carpetas_->path(QStringLiteral("memoria.txt"));
    QVERIFY(PrinterFolders::write(objetivo, "memoria fiscal"));
    QVERIFY(QDir().mkpath(carpetaEstado()));
    const QString cerrojo = registro_->cerrojoDe(ejemplo().serie);
    QCOMPARE(
        symlink(QFile::encodeName(objetivo).constData(), QFile::encodeName(cerrojo).constData()),
        0);
    const QMap<QString, QByteArray> antes = carpetas_->snapshot();

    const ReservaPedida pedida = registro_->reserva(ejemplo().serie);
    QCOMPARE(pedida.estado, ReservaPedida::Estado::Imposible);
    QVERIFY2(
        pedida.motivo.contains(QStringLiteral("En «%1» hay un enlace simbólico.").arg(cerrojo)),
        qPrintable(pedida.motivo));
    QCOMPARE(carpetas_->snapshot(), antes);
#endif
}

QTEST_GUILESS_MAIN(PruebaRegistroArchivo)
#include "tst_registroarchivo.moc"
