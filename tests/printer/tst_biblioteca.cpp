#include "printer/BibliotecaKorvelan.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Loading the printer library: all twelve functions or a clear refusal.
class PruebaBiblioteca : public QObject
{
    Q_OBJECT

private slots:
    // First: once a libkorvfi32.so is loaded, the dynamic loader answers its name with it.
    void sinBibliotecaNombraElArchivo();
    void nombraLasFuncionesQueFaltan();
    void cargaLaDeLaCarpetaDelPrograma();
#ifdef Q_OS_WIN
    void resuelveLosNombresDecorados_data();
    void resuelveLosNombresDecorados();
#endif
};

namespace {

QString enCarpeta(const char *carpeta)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(carpeta), BibliotecaKorvelan::nombreArchivo());
}

} // namespace

void PruebaBiblioteca::cargaLaDeLaCarpetaDelPrograma()
{
    QTemporaryDir xdg;
    qputenv("XDG_CONFIG_HOME", xdg.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_STATE_HOME", xdg.filePath(QStringLiteral("state")).toUtf8());
    qputenv("LOCALAPPDATA", QDir::toNativeSeparators(xdg.path()).toUtf8());
    QString error;

    const auto biblioteca = BibliotecaKorvelan::carga(QStringLiteral(CARPETA_VIRTUAL), error);

    QVERIFY2(biblioteca, qPrintable(error));
    QCOMPARE(biblioteca->ruta(), enCarpeta(CARPETA_VIRTUAL));
    BufferTexto serie(ImpresoraFiscal::capacidadSerie);
    QCOMPARE(biblioteca->Korvelan_FI_NumeroSerieMFD(serie), 1);
    QVERIFY(!serie.respuesta().trimmed().isEmpty());
}

void PruebaBiblioteca::nombraLasFuncionesQueFaltan()
{
    QString error;

    const auto biblioteca =
        BibliotecaKorvelan::carga(QStringLiteral(CARPETA_PRUEBAS "/incompleta"), error);

    QVERIFY(!biblioteca);
    QVERIFY2(error.contains(enCarpeta(CARPETA_PRUEBAS "/incompleta")), qPrintable(error));
    QVERIFY(error.contains(QStringLiteral("las funciones")));
    // Named plainly, even where decorated names were looked for too.
    for (const char *falta :
         {"Korvelan_FI_NumeroSerieMFD", "Korvelan_FI_ClichePropietario", "Korvelan_FI_FechaHora",
          "Korvelan_FI_RUCDV", "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
          "Korvelan_FI_CambiaSimboloMoneda", "Korvelan_FI_ProgramaAlicuota",
          "Korvelan_FI_ActivaDesactivaReporteZAutomatico", "Korvelan_FI_HoraLimiteReporteZ",
          "Korvelan_FI_ProgramaClicheMFD"})
        QVERIFY2(error.contains(QLatin1String(falta)), falta);
    QVERIFY(!error.contains(QStringLiteral("@")));
    QVERIFY(!error.contains(QStringLiteral("Korvelan_FI_CGC_IE")));
    QVERIFY(!error.contains(QStringLiteral("Korvelan_FI_LecturaX")));
}

void PruebaBiblioteca::sinBibliotecaNombraElArchivo()
{
    QTemporaryDir vacia;
    QString error;

    const auto biblioteca = BibliotecaKorvelan::carga(vacia.path(), error);

    QVERIFY(!biblioteca);
    QVERIFY2(error.contains(QStringLiteral("«%1»").arg(BibliotecaKorvelan::nombreArchivo())),
             qPrintable(error));
    QVERIFY(error.startsWith(QStringLiteral("No se pudo cargar")));
}

#ifdef Q_OS_WIN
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
    QCOMPARE(serie.respuesta().trimmed(), QByteArray("DECORADA"));
}
#endif

QTEST_GUILESS_MAIN(PruebaBiblioteca)
#include "tst_biblioteca.moc"
