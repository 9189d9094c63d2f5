/*
 * Reads the resources of the built program and of the simulator DLL through Win32 calls and
 * compares them with the expected values. The helpers turn those calls into Qt values and return
 * empty ones when the file can't be read, so a failure surfaces in the tests' comparisons. Version
 * strings and resource languages are checked for both files, the icon and the manifest for the
 * program alone.
 */
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <windows.h>

// What Windows itself reads of the built files, through its own calls: Explorer's version
// information, the icon's sizes, the program's manifest.
class PruebaRecursos : public QObject
{
    Q_OBJECT

private slots:
    void informacionDeVersion_data();
    void informacionDeVersion();
    void idiomaDeLosRecursos_data();
    void idiomaDeLosRecursos();
    void tamanosDelIcono();
    void manifiesto();
};

namespace {

// PROGRAMA, SIMULADOR and VERSION must expand to string literals, the only thing QStringLiteral
// accepts.
const QString programa = QStringLiteral(PROGRAMA);
const QString simulador = QStringLiteral(SIMULADOR);

// The W calls take UTF-16 wchar_t strings. A temporary from here lives until the end of the full
// expression, so ancha(x).c_str() may be passed straight to a call but not kept.
std::wstring ancha(const QString &texto)
{
    return texto.toStdWString();
}

// Every string of the file's version information, by name.
QMap<QString, QString> cadenasDeVersion(const QString &ruta)
{
    const std::wstring archivo = ancha(ruta);
    // A size of 0 means no version information could be found; the array is then empty and the
    // check below returns before using it.
    QByteArray datos(int(GetFileVersionInfoSizeW(archivo.c_str(), nullptr)), '\0');
    QMap<QString, QString> cadenas;
    if (datos.isEmpty() ||
        !GetFileVersionInfoW(archivo.c_str(), 0, DWORD(datos.size()), datos.data()))
        return cadenas;
    // VerQueryValueW points this into datos, so it is not freed and is valid only while datos
    // lives unchanged.
    WORD *idioma = nullptr;
    UINT largo = 0;
    // The block is a list of WORD pairs, language and then code page. Four bytes make one pair,
    // and only the first pair is used.
    if (!VerQueryValueW(datos.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void **>(&idioma), &largo) ||
        largo < 4)
        return cadenas;
    for (const char *nombre :
         {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
          "OriginalFilename", "ProductName", "ProductVersion"}) {
        // Both numbers become four hex digits, padded with zeros: language 0x180A and code page
        // 0x04B0 give \StringFileInfo\180a04b0\FileVersion.
        const QString clave = QStringLiteral("\\StringFileInfo\\%1%2\\%3")
                                  .arg(idioma[0], 4, 16, QLatin1Char('0'))
                                  .arg(idioma[1], 4, 16, QLatin1Char('0'))
                                  .arg(QLatin1String(nombre));
        wchar_t *valor = nullptr;
        if (VerQueryValueW(datos.data(), ancha(clave).c_str(), reinterpret_cast<void **>(&valor),
                           &largo) &&
            largo > 0)
            cadenas.insert(QLatin1String(nombre), QString::fromWCharArray(valor, int(largo) - 1));
    }
    return cadenas;
}

// The version Explorer's Details show, from the fixed part of the version information.
QString versionFija(const QString &ruta)
{
    const std::wstring archivo = ancha(ruta);
    QByteArray datos(int(GetFileVersionInfoSizeW(archivo.c_str(), nullptr)), '\0');
    VS_FIXEDFILEINFO *fija = nullptr;
    UINT largo = 0;
    // The order matters: each call needs what the one before it produced, and || stops at the
    // first failure. The root block "\" is the fixed part.
    if (datos.isEmpty() ||
        !GetFileVersionInfoW(archivo.c_str(), 0, DWORD(datos.size()), datos.data()) ||
        !VerQueryValueW(datos.data(), L"\\", reinterpret_cast<void **>(&fija), &largo) ||
        largo < sizeof(VS_FIXEDFILEINFO))
        return {};
    // Each DWORD packs two 16-bit numbers, the high one first: 0x00020001 and 0x00030000 give
    // 2.1.3.0.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(HIWORD(fija->dwFileVersionMS))
        .arg(LOWORD(fija->dwFileVersionMS))
        .arg(HIWORD(fija->dwFileVersionLS))
        .arg(LOWORD(fija->dwFileVersionLS));
}

// The last argument carries the address of the caller's QList<int>. Returning TRUE keeps the
// enumeration going; FALSE would end it after one language.
BOOL CALLBACK anotaIdioma(HMODULE, LPCWSTR, LPCWSTR, WORD idioma, LONG_PTR idiomas)
{
    reinterpret_cast<QList<int> *>(idiomas)->append(idioma);
    return TRUE;
}

// Middle step of three nested enumerations, from types to names to languages; the list's address
// is passed on untouched.
BOOL CALLBACK recorreNombre(HMODULE modulo, LPCWSTR tipo, LPWSTR nombre, LONG_PTR idiomas)
{
    EnumResourceLanguagesW(modulo, tipo, nombre, anotaIdioma, idiomas);
    return TRUE;
}

BOOL CALLBACK recorreTipo(HMODULE modulo, LPWSTR tipo, LONG_PTR idiomas)
{
    EnumResourceNamesW(modulo, tipo, recorreNombre, idiomas);
    return TRUE;
}

// The language of every resource of the file, one entry each, as Windows enumerates them.
QList<int> idiomasDeLosRecursos(const QString &ruta)
{
    QList<int> idiomas;
    // Loaded as data, the file runs none of its code, so the program and the DLL can be read in
    // the same way.
    HMODULE modulo = LoadLibraryExW(ancha(ruta).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!modulo)
        return idiomas;
    // The enumeration runs its callbacks before it returns, so passing the address of a local list
    // is sound.
    EnumResourceTypesW(modulo, recorreTipo, reinterpret_cast<LONG_PTR>(&idiomas));
    FreeLibrary(modulo);
    return idiomas;
}

// The bytes of resource 1 of that type, read from the file as data: the program's one icon and
// the manifest Windows reads when it starts a program.
QByteArray recurso(const QString &ruta, const wchar_t *tipo)
{
    HMODULE modulo = LoadLibraryExW(ancha(ruta).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!modulo)
        return {};
    QByteArray bytes;
    // The resource's memory belongs to the module, so QByteArray copies it before FreeLibrary. If
    // the resource isn't found, bytes stays empty.
    if (HRSRC encontrado = FindResourceW(modulo, MAKEINTRESOURCEW(1), tipo))
        bytes =
            QByteArray(static_cast<const char *>(LockResource(LoadResource(modulo, encontrado))),
                       int(SizeofResource(modulo, encontrado)));
    FreeLibrary(modulo);
    return bytes;
}

} // namespace

void PruebaRecursos::informacionDeVersion_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("descripcion");

    QTest::newRow("el programa") << programa << QStringLiteral("fiscalizador.exe")
                                 << QStringLiteral("Fiscalizador de impresoras fiscales Korvelan");
    QTest::newRow("el simulador")
        << simulador << QStringLiteral("KORVFI32.DLL")
        << QStringLiteral("Simulador de práctica de la impresora fiscal Korvelan: no es la "
                          "biblioteca del fabricante");
}

void PruebaRecursos::informacionDeVersion()
{
    QFETCH(QString, ruta);
    QFETCH(QString, archivo);
    QFETCH(QString, descripcion);

    const QMap<QString, QString> cadenas = cadenasDeVersion(ruta);

    QCOMPARE(cadenas.value("FileDescription"), descripcion);
    QCOMPARE(cadenas.value("OriginalFilename"), archivo);
    // Four numbers, the project's version first, as the fixed part has them.
    QCOMPARE(cadenas.value("FileVersion"), versionFija(ruta));
    QCOMPARE(versionFija(ruta).section(QLatin1Char('.'), 0, 1), QStringLiteral(VERSION));
    QCOMPARE(cadenas.value("ProductVersion"), QStringLiteral(VERSION));
    QCOMPARE(cadenas.value("ProductName"), QStringLiteral("Fiscalizador de impresoras Korvelan"));
    // The wording of these two is left open; they only have to be present and not empty.
    for (const char *nombre : {"CompanyName", "InternalName"})
        QVERIFY2(!cadenas.value(QLatin1String(nombre)).isEmpty(), nombre);
    const QString derechos = cadenas.value("LegalCopyright");
    // Accepts any year from 2000 to 2099, provided a space and some text follow it.
    QVERIFY2(QRegularExpression(QStringLiteral("^© 20\\d\\d \\S")).match(derechos).hasMatch(),
             qPrintable(derechos));
}

void PruebaRecursos::idiomaDeLosRecursos_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::newRow("el programa") << programa;
    QTest::newRow("el simulador") << simulador;
}

// Spanish (Panama), 0x180A, as the version block's language, for every resource.
void PruebaRecursos::idiomaDeLosRecursos()
{
    QFETCH(QString, ruta);
    const QList<int> idiomas = idiomasDeLosRecursos(ruta);
    // As a set, repeats fall away and one stray language makes it differ. A file that couldn't be
    // loaded gives an empty set, which fails as well.
    QCOMPARE(QSet<int>(idiomas.begin(), idiomas.end()), QSet<int>({0x180a}));
}

void PruebaRecursos::tamanosDelIcono()
{
    // The icon group's directory: a 6-byte header, then 14 bytes per picture, its width first
    // (0 for 256).
    const QByteArray grupo = recurso(programa, MAKEINTRESOURCEW(14));
    QVERIFY(grupo.size() >= 6);
    // The count is a little-endian WORD at offset 4: bytes 04 00 give 4, and the whole directory
    // must then measure 6 + 14 * 4 = 62 bytes.
    const int cuantas = quint8(grupo[4]) | quint8(grupo[5]) << 8;
    QCOMPARE(grupo.size(), 6 + 14 * cuantas);
    QList<int> anchos;
    for (int i = 0; i < cuantas; ++i)
        anchos << (quint8(grupo[6 + 14 * i]) == 0 ? 256 : quint8(grupo[6 + 14 * i]));
    // Sorted because the order of the pictures in the file doesn't matter. The list keeps repeats,
    // so a size present twice would fail.
    std::sort(anchos.begin(), anchos.end());
    QCOMPARE(anchos, QList<int>({16, 32, 48, 256}));
}

void PruebaRecursos::manifiesto()
{
    QXmlStreamReader xml(recurso(programa, MAKEINTRESOURCEW(24)));
    QMap<QString, QString> elementos;
    // Each supportedOS element overwrites this, so with several of them the last is the one
    // compared.
    QString sistema;
    // atEnd() also turns true on a parse error, so malformed XML ends the loop instead of
    // spinning.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // name() is the local name without a namespace prefix, so elements match however the
        // manifest prefixes them.
        const QString nombre = xml.name().toString();
        // The level is an attribute, while the two settings further down are element text;
        // readElementText moves the reader on to the closing tag.
        if (nombre == QLatin1String("requestedExecutionLevel"))
            elementos.insert(nombre, xml.attributes().value("level").toString());
        else if (nombre == QLatin1String("supportedOS"))
            sistema = xml.attributes().value("Id").toString();
        else if (nombre == QLatin1String("dpiAwareness") ||
                 nombre == QLatin1String("longPathAware"))
            elementos.insert(nombre, xml.readElementText());
    }
    // Checked ahead of the values so that a broken or empty manifest reports the parser's own
    // message instead of a missing value.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(elementos.value("requestedExecutionLevel"), QStringLiteral("asInvoker"));
    QCOMPARE(elementos.value("dpiAwareness"), QStringLiteral("PerMonitorV2"));
    QCOMPARE(elementos.value("longPathAware"), QStringLiteral("true"));
    // Windows 10's identifier, which Windows 11 shares.
    QCOMPARE(sistema, QStringLiteral("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"));
}

QTEST_GUILESS_MAIN(PruebaRecursos)
#include "tst_recursos.moc"
