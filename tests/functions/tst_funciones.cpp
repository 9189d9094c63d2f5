#include "VentanaDePrueba.h"
#include "functions/RutaConfiguracion.h"
#include "functions/func.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

// "Otras Funciones" with its dialog, and "Korvfi32.ini".
class PruebaFunciones : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogo();
    void seAbreModalYCierraConCerrar();
    void seCierraConLaCajaDeCierre();
    void centradoEnElEscritorioYModal();
    void corteXSinRespuestaPropia_data();
    void corteXSinRespuestaPropia();
    void abreLaConfiguracionDeLaBiblioteca();
    void configuracionEnWindows_data();
    void configuracionEnWindows();

private:
    QPushButton *boton(QWidget *dentro, const char *nombre)
    {
        return dentro->findChild<QPushButton *>(nombre);
    }
    // Runs mientras with the dialog open, from inside the modal loop that Button5 starts.
    void conDialogoAbierto(const std::function<void()> &mientras);

    std::unique_ptr<VentanaDePrueba> prueba_;
    TfrmMenu *ventana_ = nullptr;
    std::unique_ptr<TfFuncion> dialogo_;
    TfFuncion *fFuncion_ = nullptr;
};

void PruebaFunciones::init()
{
    prueba_ = std::make_unique<VentanaDePrueba>();
    ventana_ = &prueba_->ventana;
    dialogo_ = std::make_unique<TfFuncion>(prueba_->impresora, ventana_);
    fFuncion_ = dialogo_.get();
    ventana_->setFuncion(*fFuncion_);
}

void PruebaFunciones::cleanup()
{
    dialogo_.reset();
    prueba_.reset();
}

void PruebaFunciones::conDialogoAbierto(const std::function<void()> &mientras)
{
    bool visto = false;
    bool quedoAbierto = false;
    QTimer::singleShot(0, this, [&] {
        visto = QApplication::activeModalWidget() == fFuncion_ &&
                QTest::qWaitForWindowActive(fFuncion_);
        mientras();
        // A failed check inside mientras must not leave the test waiting on the dialog.
        quedoAbierto = fFuncion_->isVisible();
        if (quedoAbierto)
            fFuncion_->reject();
    });
    QTest::mouseClick(boton(ventana_, "Button5"), Qt::LeftButton);
    QVERIFY(visto);
    QVERIFY(!quedoAbierto);
}

void PruebaFunciones::dialogo()
{
    QVERIFY(!fFuncion_->isVisible());
    QCOMPARE(fFuncion_->windowTitle(), QStringLiteral("Funciones"));
    QCOMPARE(fFuncion_->size(), QSize(253, 284));
    QVERIFY(fFuncion_->minimumSize() != fFuncion_->maximumSize());
    const Qt::WindowFlags banderas = fFuncion_->windowFlags();
    QVERIFY(banderas.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!banderas.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!banderas.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!banderas.testFlag(Qt::WindowContextHelpButtonHint));
    const QImage fondo = fFuncion_->grab().toImage();
    QCOMPARE(fondo.pixelColor(5, 5), QColor(Qt::white));
    QCOMPARE(fondo.pixelColor(fondo.width() - 5, fondo.height() / 2), QColor(Qt::white));
    QCOMPARE(fFuncion_->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(fFuncion_->font().pixelSize(), 11);
    QCOMPARE(boton(fFuncion_, "Button1")->text(), QStringLiteral("Corte X"));
    QCOMPARE(boton(fFuncion_, "Button1")->geometry(), QRect(78, 48, 99, 25));
    QCOMPARE(boton(fFuncion_, "Button3")->text(), QStringLiteral("Cerrar"));
    QCOMPARE(boton(fFuncion_, "Button3")->geometry(), QRect(78, 251, 97, 25));
    QCOMPARE(boton(fFuncion_, "Button1")->nextInFocusChain(), boton(fFuncion_, "Button3"));
}

void PruebaFunciones::seAbreModalYCierraConCerrar()
{
    conDialogoAbierto([this] {
        QCOMPARE(QApplication::focusWidget(), boton(fFuncion_, "Button1"));
        QTest::mouseClick(boton(fFuncion_, "Button3"), Qt::LeftButton);
    });
    QVERIFY(prueba_->impresora.llamadas.isEmpty());
}

void PruebaFunciones::seCierraConLaCajaDeCierre()
{
    conDialogoAbierto([this] { fFuncion_->close(); });
    // And it opens again afterwards.
    conDialogoAbierto([this] { QTest::mouseClick(boton(fFuncion_, "Button3"), Qt::LeftButton); });
}

// Owned by the main window, as the program creates it, so that the window system keeps it in
// front and gives it no taskbar button of its own; yet placed as before it had an owner.
void PruebaFunciones::centradoEnElEscritorioYModal()
{
    // Away from the centre, where a dialog centred on it would land elsewhere.
    ventana_->move(0, 0);
    const auto desfase = [this] {
        return (fFuncion_->geometry().center() - fFuncion_->screen()->availableGeometry().center())
            .manhattanLength();
    };
    conDialogoAbierto([&] {
        QCOMPARE(fFuncion_->windowHandle()->transientParent(), ventana_->windowHandle());
        QCOMPARE(fFuncion_->windowModality(), Qt::ApplicationModal);
        QVERIFY2(desfase() <= 1, qPrintable(QString::number(desfase())));
        fFuncion_->move(10, 10);
        fFuncion_->close();
    });
    // Every time it opens, wherever the operator left it.
    conDialogoAbierto([&] {
        QVERIFY2(desfase() <= 1, qPrintable(QString::number(desfase())));
        fFuncion_->close();
    });
}

void PruebaFunciones::corteXSinRespuestaPropia_data()
{
    QTest::addColumn<int>("codigo");
    QTest::newRow("éxito") << 1;
    QTest::newRow("sin impresora") << 0;
    QTest::newRow("colgada") << -6;
}

void PruebaFunciones::corteXSinRespuestaPropia()
{
    QFETCH(int, codigo);
    prueba_->impresora.retornos[QStringLiteral("Korvelan_FI_LecturaX")] = codigo;

    conDialogoAbierto([this] {
        QTest::mouseClick(boton(fFuncion_, "Button1"), Qt::LeftButton);
        QVERIFY(fFuncion_->isVisible());
        fFuncion_->close();
    });

    QCOMPARE(prueba_->impresora.funcionesLlamadas(), QStringList({"Korvelan_FI_LecturaX"}));
    QVERIFY(prueba_->mensajes.cajas.isEmpty());
}

void PruebaFunciones::abreLaConfiguracionDeLaBiblioteca()
{
    QTemporaryDir configuracion;
    qputenv("XDG_CONFIG_HOME", configuracion.path().toUtf8());

    QTest::mouseClick(boton(ventana_, "Button7"), Qt::LeftButton);

#ifdef Q_OS_WIN
    // Only a 64-bit Windows has a SysWOW64 folder, where the 32-bit library's system32 lands;
    // elsewhere the maker's fixed path, whatever the Windows folder.
    const QString sysWow64 = qEnvironmentVariable("windir") + QStringLiteral("\\SysWOW64");
    const QString esperada = QDir(sysWow64).exists()
                                 ? sysWow64 + QStringLiteral("\\korvfi32.ini")
                                 : QStringLiteral("C:\\windows\\system32\\korvfi32.ini");
#else
    const QString esperada = configuracion.filePath("korvfi32/korvfi32.ini");
#endif
    QCOMPARE(prueba_->abridor.rutas, QStringList({esperada}));
    QVERIFY(prueba_->mensajes.cajas.isEmpty());
    QVERIFY(prueba_->impresora.llamadas.isEmpty());
}

void PruebaFunciones::configuracionEnWindows_data()
{
    QTest::addColumn<bool>("wow64");
    QTest::addColumn<QString>("carpetaWindows");
    QTest::addColumn<QString>("esperada");

    const QString fija = QStringLiteral("C:\\windows\\system32\\korvfi32.ini");
    QTest::newRow("Windows de 32 bits") << false << QStringLiteral("C:\\Windows") << fija;
    QTest::newRow("Windows de 32 bits en otra carpeta")
        << false << QStringLiteral("D:\\WINNT") << fija;
    QTest::newRow("WOW64") << true << QStringLiteral("C:\\Windows")
                           << QStringLiteral("C:\\Windows\\SysWOW64\\korvfi32.ini");
    QTest::newRow("WOW64 en otra carpeta") << true << QStringLiteral("D:\\WINNT")
                                           << QStringLiteral("D:\\WINNT\\SysWOW64\\korvfi32.ini");
}

void PruebaFunciones::configuracionEnWindows()
{
    QFETCH(bool, wow64);
    QFETCH(QString, carpetaWindows);
    QFETCH(QString, esperada);

    QCOMPARE(rutaConfiguracionWindows(wow64, carpetaWindows), esperada);
}

QTEST_MAIN(PruebaFunciones)
#include "tst_funciones.moc"
