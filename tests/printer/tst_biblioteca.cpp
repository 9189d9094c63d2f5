#include "printer/BibliotecaKorvelan.h"

#include <QCoreApplication>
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
};

void PruebaBiblioteca::cargaLaDeLaCarpetaDelPrograma()
{
    QTemporaryDir xdg;
    qputenv("XDG_CONFIG_HOME", xdg.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_STATE_HOME", xdg.filePath(QStringLiteral("state")).toUtf8());
    QString error;

    const auto biblioteca =
        BibliotecaKorvelan::carga(QCoreApplication::applicationDirPath(), error);

    QVERIFY2(biblioteca, qPrintable(error));
    QCOMPARE(biblioteca->ruta(), QCoreApplication::applicationDirPath() + "/libkorvfi32.so");
    BufferTexto serie(ImpresoraFiscal::capacidadSerie);
    QCOMPARE(biblioteca->Korvelan_FI_NumeroSerieMFD(serie), 1);
    QVERIFY(!serie.respuesta().trimmed().isEmpty());
}

void PruebaBiblioteca::nombraLasFuncionesQueFaltan()
{
    QString error;

    const auto biblioteca = BibliotecaKorvelan::carga(QStringLiteral(CARPETA_INCOMPLETA), error);

    QVERIFY(!biblioteca);
    QVERIFY2(error.contains(QStringLiteral(CARPETA_INCOMPLETA "/libkorvfi32.so")),
             qPrintable(error));
    QVERIFY(error.contains(QStringLiteral("las funciones")));
    for (const char *falta :
         {"Korvelan_FI_NumeroSerieMFD", "Korvelan_FI_ClichePropietario", "Korvelan_FI_FechaHora",
          "Korvelan_FI_RUCDV", "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
          "Korvelan_FI_CambiaSimboloMoneda", "Korvelan_FI_ProgramaAlicuota",
          "Korvelan_FI_ActivaDesactivaReporteZAutomatico", "Korvelan_FI_HoraLimiteReporteZ",
          "Korvelan_FI_ProgramaClicheMFD"})
        QVERIFY2(error.contains(QLatin1String(falta)), falta);
    QVERIFY(!error.contains(QStringLiteral("Korvelan_FI_CGC_IE")));
    QVERIFY(!error.contains(QStringLiteral("Korvelan_FI_LecturaX")));
}

void PruebaBiblioteca::sinBibliotecaNombraElArchivo()
{
    QTemporaryDir vacia;
    QString error;

    const auto biblioteca = BibliotecaKorvelan::carga(vacia.path(), error);

    QVERIFY(!biblioteca);
    QVERIFY2(error.contains(QStringLiteral("«libkorvfi32.so»")), qPrintable(error));
    QVERIFY(error.startsWith(QStringLiteral("No se pudo cargar")));
}

QTEST_GUILESS_MAIN(PruebaBiblioteca)
#include "tst_biblioteca.moc"
