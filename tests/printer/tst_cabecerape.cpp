#include "printer/CabeceraPe.h"

#include <QTest>

// The PE header read without loading the file: 32-bit DLL, 64-bit, or neither, and its imports.
class PruebaCabeceraPe : public QObject
{
    Q_OBJECT

private slots:
    void leeImagen_data();
    void leeImagen();
    void sobreviveACualquierCorte();
#ifdef Q_OS_WIN
    void leeLosArchivosDelEnlazador_data();
    void leeLosArchivosDelEnlazador();
#endif
};

Q_DECLARE_METATYPE(CabeceraPe::Tipo)

namespace {

// A minimal PE image as a linker lays it out: DOS header, signature, file header, optional
// header with its data directories, one section holding the import descriptors and their names.
struct Imagen
{
    quint16 maquina = 0x14c;
    quint16 formato = 0x10b;
    quint16 caracteristicas = 0x2102; // DLL, 32-bit machine, executable image
    QStringList importa;
    quint32 rvaNombre = 0; // when set, every import's name points there instead

    QByteArray bytes() const
    {
        const bool mas = formato == 0x20b;
        const int tamanoOpcional = (mas ? 112 : 96) + 16 * 8;
        const int pe = 0x80;
        const int seccion = pe + 4 + 20 + tamanoOpcional;
        const int datos = 0x200;
        const quint32 rvaSeccion = 0x1000;

        QByteArray descriptores(int(importa.size() + 1) * 20, '\0');
        QByteArray nombres;
        for (int i = 0; i < importa.size(); ++i) {
            const quint32 rva =
                rvaNombre ? rvaNombre
                          : rvaSeccion + quint32(descriptores.size()) + quint32(nombres.size());
            pon(descriptores, i * 20 + 12, rva, 4);
            nombres += importa[i].toLatin1() + '\0';
        }
        const QByteArray contenido = descriptores + nombres;

        QByteArray imagen(datos + contenido.size(), '\0');
        imagen.replace(0, 2, "MZ");
        pon(imagen, 0x3c, pe, 4);
        imagen.replace(pe, 4, QByteArray("PE\0\0", 4));
        pon(imagen, pe + 4, maquina, 2);
        pon(imagen, pe + 6, 1, 2);
        pon(imagen, pe + 20, quint32(tamanoOpcional), 2);
        pon(imagen, pe + 22, caracteristicas, 2);
        const int opcional = pe + 24;
        pon(imagen, opcional, formato, 2);
        const int directorios = opcional + (mas ? 112 : 96);
        pon(imagen, directorios - 4, 16, 4);
        if (!importa.isEmpty())
            pon(imagen, directorios + 8, rvaSeccion, 4);
        pon(imagen, seccion + 8, quint32(contenido.size()), 4);
        pon(imagen, seccion + 12, rvaSeccion, 4);
        pon(imagen, seccion + 16, quint32(contenido.size()), 4);
        pon(imagen, seccion + 20, datos, 4);
        imagen.replace(datos, contenido.size(), contenido);
        return imagen;
    }

    static void pon(QByteArray &destino, int posicion, quint32 valor, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            destino[posicion + i] = char(valor >> (8 * i) & 0xff);
    }
};

Imagen conImportaciones(QStringList importa)
{
    Imagen imagen;
    imagen.importa = std::move(importa);
    return imagen;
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
        << Imagen().bytes() << Tipo::Biblioteca32 << QStringList();
    Imagen x64 = conImportaciones(dos);
    x64.maquina = 0x8664;
    x64.formato = 0x20b;
    QTest::newRow("DLL de x64") << x64.bytes() << Tipo::De64Bits << QStringList();
    Imagen arm64 = x64;
    arm64.maquina = 0xaa64;
    QTest::newRow("DLL de ARM64") << arm64.bytes() << Tipo::De64Bits << QStringList();
    Imagen programa = conImportaciones(dos);
    programa.caracteristicas = 0x0102;
    QTest::newRow("programa, no DLL")
        << programa.bytes() << Tipo::NoEsBiblioteca32 << QStringList();
    Imagen arm = conImportaciones(dos);
    arm.maquina = 0x1c4;
    QTest::newRow("DLL de 32 bits para ARM")
        << arm.bytes() << Tipo::NoEsBiblioteca32 << QStringList();
    QByteArray sinFirma = Imagen().bytes();
    sinFirma[0x81] = 'X';
    QTest::newRow("sin firma PE") << sinFirma << Tipo::NoEsBiblioteca32 << QStringList();
    QTest::newRow("texto") << QByteArray("[retornos]\nKorvelan_FI_LecturaX = 0\n")
                           << Tipo::NoEsBiblioteca32 << QStringList();
    QTest::newRow("vacío") << QByteArray() << Tipo::NoEsBiblioteca32 << QStringList();
    QByteArray lejos = Imagen().bytes();
    Imagen::pon(lejos, 0x3c, 0x7fffff00, 4);
    QTest::newRow("cabecera fuera del archivo") << lejos << Tipo::NoEsBiblioteca32 << QStringList();
    Imagen nombreFuera = conImportaciones(dos);
    nombreFuera.rvaNombre = 0x9000;
    QTest::newRow("nombre de importación fuera de toda sección")
        << nombreFuera.bytes() << Tipo::Biblioteca32 << QStringList();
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
        const CabeceraPe cabecera = leeCabeceraPe(QByteArray(entera.constData(), largo));
        QVERIFY(cabecera.importa.isEmpty() || cabecera.importa == QStringList{"KERNEL32.dll"});
    }
    QCOMPARE(leeCabeceraPe(entera).importa, QStringList{"KERNEL32.dll"});
}

#ifdef Q_OS_WIN
// What MinGW's linkers really write, beside the images made above.
void PruebaCabeceraPe::leeLosArchivosDelEnlazador_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<CabeceraPe::Tipo>("tipo");
    QTest::addColumn<QString>("importada");
    using Tipo = CabeceraPe::Tipo;

    QTest::newRow("la impresora virtual") << QStringLiteral(CARPETA_VIRTUAL "/KORVFI32.DLL")
                                          << Tipo::Biblioteca32 << QStringLiteral("KERNEL32.dll");
    QTest::newRow("una DLL con una dependencia propia")
        << QStringLiteral(CARPETA_PRUEBAS "/dependiente/KORVFI32.DLL") << Tipo::Biblioteca32
        << QStringLiteral("AUSENTE.DLL");
    QTest::newRow("una DLL de 64 bits")
        << QStringLiteral(CARPETA_PRUEBAS "/de64bits/KORVFI32.DLL") << Tipo::De64Bits << QString();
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
#endif

QTEST_GUILESS_MAIN(PruebaCabeceraPe)
#include "tst_cabecerape.moc"
