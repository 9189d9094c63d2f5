#include "AbridorGrabado.h"
#include "DiarioGrabado.h"
#include "RegistroEnMemoria.h"
#include "RespondedorModal.h"
#include "app/CampoTexto.h"
#include "app/MensajesQt.h"
#include "app/Menu.h"
#include "fiscalization/RelojSistema.h"
#include "fiscalization/Traza.h"
#include "printer/BibliotecaKorvelan.h"
#include "printerfolders.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <thread>

#include <windows.h>

// The sequence over a virtual printer that takes a second per call, as a real one may: Windows
// must never take the window for hung, which would let it offer to end the program with the
// fiscal memory half written. Only a real window has the message queue Windows judges by, so
// this suite runs on Qt's Windows platform, not offscreen.
class PruebaColgada : public QObject
{
    Q_OBJECT

private slots:
    void nuncaColgadaDuranteLaSecuencia();
};

void PruebaColgada::nuncaColgadaDuranteLaSecuencia()
{
    const PrinterFolders carpetas;
    QVERIFY(carpetas.writeIni("[impresora]\nespera = 1000\n"));
    QString error;
    const auto biblioteca =
        BibliotecaKorvelan::carga(QCoreApplication::applicationDirPath(), error);
    QVERIFY2(biblioteca, qPrintable(error));
    MensajesQt mensajes;
    RelojSistema reloj;
    AbridorGrabado abridor;
    RespondedorModal operador;
    RegistroEnMemoria registro;
    DiarioGrabado diario;
    Traza traza(reloj, diario, {});
    TfrmMenu ventana(*biblioteca, mensajes, reloj, abridor, registro, traza);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QTest::mouseClick(ventana.findChild<QWidget *>("Button6"), Qt::LeftButton);
    for (const char *nombre : {"txtclave", "txtruc", "txtdv", "txtnombre", "txtdir", "txttel"})
        ventana.findChild<CampoTexto *>(nombre)->setText(QStringLiteral("12"));

    const HWND ventanaWindows = reinterpret_cast<HWND>(ventana.winId());
    std::atomic<bool> terminada = false;
    // When it was first seen hung, in milliseconds from the click; -1 while never.
    std::atomic<qint64> colgadaA = -1;
    QElapsedTimer desdeElClic;
    desdeElClic.start();
    std::thread vigia([&] {
        while (!terminada) {
            if (IsHungAppWindow(ventanaWindows) && colgadaA < 0)
                colgadaA = desdeElClic.elapsed();
            Sleep(250);
        }
    });
    QTest::mouseClick(ventana.findChild<QWidget *>("fiscaok"), Qt::LeftButton);
    terminada = true;
    vigia.join();

    QCOMPARE(operador.textos().last(), QStringLiteral("Proceso finalizado"));
    QVERIFY2(colgadaA < 0, qPrintable(QStringLiteral("colgada a los %1 ms de %2 ms")
                                          .arg(colgadaA.load())
                                          .arg(desdeElClic.elapsed())));
}

int main(int argc, char *argv[])
{
    // The launcher asks for the offscreen platform, which has no Windows windows.
    qputenv("QT_QPA_PLATFORM", "windows");
    QApplication aplicacion(argc, argv);
    PruebaColgada prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_colgada.moc"
