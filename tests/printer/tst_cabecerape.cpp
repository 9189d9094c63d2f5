/*
 * Feeds leeCabeceraPe with images built in memory, damaged or cut copies of them, files on disk
 * and, on Windows, real linker output, then compares the type and import names it reports.
 * ImagenPe makes the images and escribe puts them on disk, grown to a chosen size. ArchivoContado
 * stands between the reader and the file to count bytes, which is how the tests prove that a huge
 * or dishonest file costs little to read. Imports are expected only from 32-bit DLLs; for other
 * types the list must be empty even when the image has some.
 */
#include "ImagenPe.h"
#include "printer/CabeceraPe.h"

#include <QTemporaryDir>
#include <QTest>

// The PE header read without loading the file: 32-bit DLL, 64-bit, or neither, and its imports.
class PruebaCabeceraPe : public QObject
{
    Q_OBJECT

private slots:
    void leeImagen_data();
    void leeImagen();
    void sobreviveACualquierCorte();
    void leeArchivo_data();
    void leeArchivo();
    void cadaNombreCuentaEnLoLeido();
#ifdef Q_OS_WIN
    void leeLosArchivosDelEnlazador_data();
    void leeLosArchivosDelEnlazador();
    void sinTamanoVirtualNombraLaDependencia();
#endif
};

// Lets the enum travel in a QVariant, which addColumn and QFETCH rely on. It has to stand at
// global scope and before the first use.
Q_DECLARE_METATYPE(CabeceraPe::Tipo)

namespace {

// Leaves the other fields at their defaults, so the result is a 32-bit x86 DLL until a test
// changes them.
ImagenPe conImportaciones(QStringList importa)
{
    ImagenPe imagen;
    imagen.importa = std::move(importa);
    return imagen;
}

// A file read through a device that counts the bytes the reader takes from it.
class ArchivoContado : public QIODevice
{
public:
    explicit ArchivoContado(const QString &ruta) : archivo_(ruta) {}

    qint64 leidos = 0;

    bool open(OpenMode modo) override
    {
        // Unbuffered on both layers. A buffered QIODevice reads ahead in large blocks, and leidos
        // would then count those blocks instead of what the reader asked for.
        return archivo_.open(modo | Unbuffered) && QIODevice::open(modo | Unbuffered);
    }
    // The base class answers 0 for a random-access device, so without this the reader would see an
    // empty file.
    qint64 size() const override { return archivo_.size(); }

protected:
    qint64 readData(char *datos, qint64 maximo) override
    {
        // The device and the file inside it each keep a position, and a seek by the reader moves
        // only the outer one. They are brought together before each read.
        if (!archivo_.seek(pos()))
            return -1;
        const qint64 leido = archivo_.read(datos, maximo);
        // A failed read returns -1, which would take one off the total if it were added as it is.
        leidos += qMax<qint64>(leido, 0);
        return leido;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QFile archivo_;
};

// contenido in a file grown to tamano, sparse, past it.
bool escribe(const QString &ruta, const QByteArray &contenido, qint64 tamano)
{
    QFile escrito(ruta);
    // The size never drops below the content: 0 leaves the file as written, while 2 GB over empty
    // content gives a file of nothing but zeros. A short write or a failed resize gives false, so
    // the test stops before it reads a wrong file.
    return escrito.open(QIODevice::WriteOnly) && escrito.write(contenido) == contenido.size() &&
           escrito.resize(qMax(tamano, qint64(contenido.size())));
}

} // namespace

void PruebaCabeceraPe::leeImagen_data()
{
    QTest::addColumn<QByteArray>("imagen");
    QTest::addColumn<CabeceraPe::Tipo>("tipo");
    QTest::addColumn<QStringList>("importa");
    using Tipo = CabeceraPe::Tipo;

    const QStringList dos{QStringLiteral("KERNEL32.dll"), QStringLiteral("MFC42.DLL")};
    QTest::newRow("DLL de 32 bits") << conImportaciones(dos).bytes() << Tipo::Biblioteca32 << dos;
    QTest::newRow("DLL de 32 bits sin importaciones")
        << ImagenPe().bytes() << Tipo::Biblioteca32 << QStringList();
    // Both fields change together: 0x20b makes ImagenPe place the data directories at 112 instead
    // of 96 bytes. The image still holds its two imports, yet none are expected.
    ImagenPe x64 = conImportaciones(dos);
    x64.maquina = 0x8664;
    x64.formato = 0x20b;
    QTest::newRow("DLL de x64") << x64.bytes() << Tipo::De64Bits << QStringList();
    ImagenPe arm64 = x64;
    arm64.maquina = 0xaa64;
    QTest::newRow("DLL de ARM64") << arm64.bytes() << Tipo::De64Bits << QStringList();
    ImagenPe programa = conImportaciones(dos);
    // The default 0x2102 without 0x2000, the bit that marks a DLL.
    programa.caracteristicas = 0x0102;
    QTest::newRow("programa, no DLL")
        << programa.bytes() << Tipo::NoEsBiblioteca32 << QStringList();
    ImagenPe arm = conImportaciones(dos);
    // The optional header is still the 32-bit one, so this row shows that the format alone does
    // not make a DLL acceptable; the machine counts too.
    arm.maquina = 0x1c4;
    QTest::newRow("DLL de 32 bits para ARM")
        << arm.bytes() << Tipo::NoEsBiblioteca32 << QStringList();
    QByteArray sinFirma = ImagenPe().bytes();
    // The signature starts at 0x80, so this spoils its second letter and leaves the rest of the
    // image whole.
    sinFirma[0x81] = 'X';
    QTest::newRow("sin firma PE") << sinFirma << Tipo::NoEsBiblioteca32 << QStringList();
    QTest::newRow("texto") << QByteArray("[retornos]\nKorvelan_FI_LecturaX = 0\n")
                           << Tipo::NoEsBiblioteca32 << QStringList();
    QTest::newRow("vacío") << QByteArray() << Tipo::NoEsBiblioteca32 << QStringList();
    QByteArray lejos = ImagenPe().bytes();
    // The image is 532 bytes long, and this offset lies 256 short of 2^31, so adding a header's
    // length to it in 32-bit signed arithmetic can overflow before the comparison with the file's
    // size.
    ImagenPe::pon(lejos, 0x3c, 0x7fffff00, 4);
    QTest::newRow("cabecera fuera del archivo") << lejos << Tipo::NoEsBiblioteca32 << QStringList();
    ImagenPe nombreFuera = conImportaciones(dos);
    // The section starts at 0x1000 and holds 83 bytes: three descriptors of 20, then names of 13
    // and 10 with their terminators. It ends at 0x1053, so 0x9000 falls in no section. The names
    // are dropped but the type stands.
    nombreFuera.rvaNombre = 0x9000;
    QTest::newRow("nombre de importación fuera de toda sección")
        << nombreFuera.bytes() << Tipo::Biblioteca32 << QStringList();
    // MAX_PATH is 260, so a name of 300 characters is left out of the list without changing the
    // type.
    QTest::newRow("nombre de importación más largo que MAX_PATH")
        << conImportaciones({QString(300, QLatin1Char('A'))}).bytes() << Tipo::Biblioteca32
        << QStringList();
}

void PruebaCabeceraPe::leeImagen()
{
    QFETCH(QByteArray, imagen);
    QFETCH(CabeceraPe::Tipo, tipo);
    QFETCH(QStringList, importa);

    const CabeceraPe cabecera = leeCabeceraPe(imagen);

    QCOMPARE(cabecera.tipo, tipo);
    QCOMPARE(cabecera.importa, importa);
}

// Cut anywhere, a 32-bit DLL is read without reading past the end, as under AddressSanitizer.
void PruebaCabeceraPe::sobreviveACualquierCorte()
{
    const QByteArray entera = conImportaciones({QStringLiteral("KERNEL32.dll")}).bytes();
    for (qsizetype largo = 0; largo < entera.size(); ++largo) {
        // The constructor copies the bytes, so the allocation ends near the cut and a sanitizer
        // can notice a read beyond it. A view into entera would have valid memory there.
        const CabeceraPe cabecera = leeCabeceraPe(QByteArray(entera.constData(), largo));
        // A cut may lose the import but must not shorten it: KERNEL3 would be a wrong answer. The
        // image has 565 bytes, so the loop tries lengths 0 to 564 and the whole one is checked
        // after it.
        QVERIFY(cabecera.importa.isEmpty() || cabecera.importa == QStringList{"KERNEL32.dll"});
    }
    QCOMPARE(leeCabeceraPe(entera).importa, QStringList{"KERNEL32.dll"});
}

void PruebaCabeceraPe::leeArchivo_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<qint64>("tamano"); // the file is grown to it, sparse, past its content
    QTest::addColumn<CabeceraPe::Tipo>("tipo");
    QTest::addColumn<QStringList>("importa");
    using Tipo = CabeceraPe::Tipo;

    // The first factor is 64-bit, so the whole product is; as plain int it would overflow, since
    // 2147483648 is one more than an int holds.
    const qint64 dosGigas = Q_INT64_C(2) * 1024 * 1024 * 1024;
    const QStringList dos{QStringLiteral("KERNEL32.dll"), QStringLiteral("MFC42.DLL")};
    QTest::newRow("DLL cuyas importaciones nombran todas un nombre de 400 KB")
        << dllDeNombresLargos() << qint64(0) << Tipo::Biblioteca32 << QStringList();
    QTest::newRow("archivo disperso de 2 GB")
        << QByteArray() << dosGigas << Tipo::NoEsBiblioteca32 << QStringList();
    QTest::newRow("DLL de 32 bits agrandada a 2 GB")
        << conImportaciones(dos).bytes() << dosGigas << Tipo::Biblioteca32 << dos;
    // The section header then states 0 as its virtual size and keeps its raw size, so the import
    // can be found only by falling back on the latter.
    ImagenPe sinTamanoVirtual = conImportaciones({QStringLiteral("AUSENTE.DLL")});
    sinTamanoVirtual.sinTamanoVirtual = true;
    QTest::newRow("sección sin tamaño virtual")
        << sinTamanoVirtual.bytes() << qint64(0) << Tipo::Biblioteca32
        << QStringList{QStringLiteral("AUSENTE.DLL")};
}

// However big the file or its claims, the reader takes a few dozen KB from it, no more.
void PruebaCabeceraPe::leeArchivo()
{
    QFETCH(QByteArray, contenido);
    QFETCH(qint64, tamano);
    QFETCH(CabeceraPe::Tipo, tipo);
    QFETCH(QStringList, importa);
    // Declared before archivo, so it is destroyed after it: the file is closed by then, and
    // Windows does not delete an open one.
    const QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("KORVFI32.DLL"));
    QVERIFY(escribe(ruta, contenido, tamano));
    ArchivoContado archivo(ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));

    const CabeceraPe cabecera = leeCabeceraPe(archivo);

    QCOMPARE(cabecera.tipo, tipo);
    QCOMPARE(cabecera.importa, importa);
    QVERIFY2(archivo.leidos <= 64 * 1024, qPrintable(QString::number(archivo.leidos)));
    // The overload that takes a path must agree with the one that takes a device. Its reading is
    // not counted.
    QCOMPARE(leeCabeceraPe(ruta).importa, importa);
}

// A 1 MB DLL whose 4096 imports all name one short, valid DLL, with room after it for the
// longest name: every name read counts against what may be read, so they end within it.
void PruebaCabeceraPe::cadaNombreCuentaEnLoLeido()
{
    ImagenPe imagen = conImportaciones({QStringLiteral("KERNEL32.dll")});
    // The descriptors alone fill 4097 times 20, or 81940 bytes, more than the 65536 allowed below,
    // so the reader has to stop before the end of the table.
    imagen.descriptores = 4096;
    const QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("KORVFI32.DLL"));
    QVERIFY(escribe(ruta, imagen.bytes(), 1024 * 1024));
    ArchivoContado archivo(ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));

    const CabeceraPe cabecera = leeCabeceraPe(archivo);

    QCOMPARE(cabecera.tipo, CabeceraPe::Tipo::Biblioteca32);
    QVERIFY(!cabecera.importa.isEmpty());
    // How many names fit in the limit is left open; what matters is that there are some and that
    // each is whole.
    QCOMPARE(cabecera.importa.count(QStringLiteral("KERNEL32.dll")), cabecera.importa.size());
    QVERIFY2(archivo.leidos <= 64 * 1024, qPrintable(QString::number(archivo.leidos)));
}

#ifdef Q_OS_WIN
// What MinGW's linkers really write, beside the images made above.
void PruebaCabeceraPe::leeLosArchivosDelEnlazador_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<CabeceraPe::Tipo>("tipo");
    // One name that must be among the imports, since a linker adds others of its own. Empty means
    // that no imports may be reported.
    QTest::addColumn<QString>("importada");
    using Tipo = CabeceraPe::Tipo;

    QTest::newRow("la impresora virtual") << QStringLiteral(CARPETA_VIRTUAL "/KORVFI32.DLL")
                                          << Tipo::Biblioteca32 << QStringLiteral("KERNEL32.dll");
    QTest::newRow("una DLL con una dependencia propia")
        << QStringLiteral(CARPETA_PRUEBAS "/dependiente/KORVFI32.DLL") << Tipo::Biblioteca32
        << QStringLiteral("AUSENTE.DLL");
    QTest::newRow("una DLL de 64 bits")
        << QStringLiteral(CARPETA_PRUEBAS "/de64bits/KORVFI32.DLL") << Tipo::De64Bits << QString();
    // The running test is itself a valid PE file but a program, so it must be refused as a
    // library.
    QTest::newRow("este programa")
        << QCoreApplication::applicationFilePath() << Tipo::NoEsBiblioteca32 << QString();
}

void PruebaCabeceraPe::leeLosArchivosDelEnlazador()
{
    QFETCH(QString, ruta);
    QFETCH(CabeceraPe::Tipo, tipo);
    QFETCH(QString, importada);

    const CabeceraPe cabecera = leeCabeceraPe(ruta);

    QCOMPARE(cabecera.tipo, tipo);
    if (importada.isEmpty())
        QVERIFY(cabecera.importa.isEmpty());
    else
        QVERIFY2(cabecera.importa.contains(importada, Qt::CaseInsensitive),
                 qPrintable(cabecera.importa.join(QLatin1Char(' '))));
}

// The linker's DLL with no virtual size in any section, which Windows' loader maps by raw size.
void PruebaCabeceraPe::sinTamanoVirtualNombraLaDependencia()
{
    QFile archivo(QStringLiteral(CARPETA_PRUEBAS "/dependiente/KORVFI32.DLL"));
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    QByteArray imagen = archivo.readAll();
    const auto u16 = [&](qsizetype posicion) {
        // Bytes are read low first, and the casts keep a byte such as 0x80 at 128 instead of -128,
        // which would fill the upper bits with ones.
        return quint8(imagen[posicion]) | quint8(imagen[posicion + 1]) << 8;
    };
    const qsizetype pe = u16(0x3c);
    // The section table follows the 4-byte signature, the 20-byte file header and the optional
    // header, whose size is stored at pe + 20. With ImagenPe's figures that is 128 + 24 + 224 =
    // 376.
    const qsizetype tabla = pe + 24 + u16(pe + 20);
    // Section headers are 40 bytes long, with the virtual size at offset 8. Only the copy in
    // memory changes; the DLL on disk stays as it was for the other tests.
    for (int seccion = 0; seccion < u16(pe + 6); ++seccion)
        ImagenPe::pon(imagen, int(tabla + seccion * 40 + 8), 0, 4);

    const CabeceraPe cabecera = leeCabeceraPe(imagen);

    QVERIFY2(cabecera.importa.contains(QStringLiteral("AUSENTE.DLL"), Qt::CaseInsensitive),
             qPrintable(cabecera.importa.join(QLatin1Char(' '))));
}
#endif

// Creates a QCoreApplication, which applicationFilePath needs in the linker rows, and no display.
QTEST_GUILESS_MAIN(PruebaCabeceraPe)
#include "tst_cabecerape.moc"
