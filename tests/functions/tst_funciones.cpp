#include "ProgramaDePrueba.h"
#include "VentanaDePrueba.h"
#include "functions/RutaConfiguracion.h"
#include "functions/func.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <list>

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
    void abreElIniQueLeeLaBiblioteca_data();
    void abreElIniQueLeeLaBiblioteca();
    void sinEditorDaLaRutaParaAbrirlaAMano();
    void sinLaFuncionLaDelSistema();
    void sinCarpetaDeConfiguracionLoDice();
    void configuracionEnWindows_data();
    void configuracionEnWindows();

private:
    QPushButton *boton(QWidget *dentro, const char *nombre)
    {
        return dentro->findChild<QPushButton *>(nombre);
    }
    // Runs mientras with the dialog open, from inside the modal loop that Button5 starts.
    void conDialogoAbierto(const std::function<void()> &mientras);
    // The real program over the library in carpeta, with the printer's folders of its own.
    bool conBiblioteca(const QString &carpeta);
    void fijaVariable(const char *nombre, const QString &valor);
    void pulsaKorvfi32Ini()
    {
        QTest::mouseClick(boton(&real_->ventana(), "Button7"), Qt::LeftButton);
    }
    // The folder that holds the printer's folders.
    QString raiz() const { return real_->carpetas.path(QString()); }

    std::unique_ptr<VentanaDePrueba> prueba_;
    TfrmMenu *ventana_ = nullptr;
    TfFuncion *fFuncion_ = nullptr;

    // Sets an environment variable for one test case; the destructor puts back what was there.
    class Variable
    {
        Q_DISABLE_COPY_MOVE(Variable)

    public:
        Variable(const char *nombre, const QString &valor)
            : nombre_(nombre), estaba_(qEnvironmentVariableIsSet(nombre)), antes_(qgetenv(nombre))
        {
            qputenv(nombre, QFile::encodeName(valor));
        }
        ~Variable()
        {
            if (estaba_)
                qputenv(nombre_, antes_);
            else
                qunsetenv(nombre_);
        }

    private:
        const char *nombre_;
        bool estaba_;
        QByteArray antes_;
    };

    std::unique_ptr<ProgramaDePrueba> real_;
    std::list<Variable> entorno_;
    MensajesGrabados mensajes_;
};

namespace {

const QString importante = QStringLiteral("Importante");
const QString noIndica = QStringLiteral(
    "La biblioteca de la impresora fiscal no indica dónde está su archivo de configuración.");

} // namespace

void PruebaFunciones::init()
{
    prueba_ = std::make_unique<VentanaDePrueba>();
    ventana_ = &prueba_->ventana;
    fFuncion_ = &ventana_->fFuncion();
}

void PruebaFunciones::cleanup()
{
    if (real_)
        real_->cierra();
    // The last one set first, so that a variable set twice gets back what it had before both,
    // and all of them before the printer's folders give theirs back.
    while (!entorno_.empty())
        entorno_.pop_back();
    real_.reset();
    mensajes_.cajas.clear();
    prueba_.reset();
}

void PruebaFunciones::fijaVariable(const char *nombre, const QString &valor)
{
    entorno_.emplace_back(nombre, valor);
}

bool PruebaFunciones::conBiblioteca(const QString &carpeta)
{
    real_ = std::make_unique<ProgramaDePrueba>();
#ifndef Q_OS_WIN
    // Where the library looks when it is given no folder for its ini.
    fijaVariable("HOME", raiz());
#endif
    if (!real_->carga(carpeta))
        return false;
    real_->abre(mensajes_);
    return true;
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
    QCOMPARE(boton(fFuncion_, "Button1")->text(), QStringLiteral("Corte &X"));
    QCOMPARE(boton(fFuncion_, "Button1")->geometry(), QRect(78, 48, 99, 25));
    QCOMPARE(boton(fFuncion_, "Button3")->text(), QStringLiteral("&Cerrar"));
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

void PruebaFunciones::abreElIniQueLeeLaBiblioteca_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("valor"); // %1 stands for the test's folder
    QTest::addColumn<QString>("esperada");
#ifdef Q_OS_WIN
    // The simulator's, not the system folder's, which it never reads.
    QTest::newRow("el simulador") << QByteArray("LOCALAPPDATA") << QStringLiteral("%1")
                                  << QStringLiteral("%1\\korvfi32\\korvfi32.ini");
#else
    // A relative base folder is no base folder: the library goes by HOME.
    QTest::newRow("XDG_CONFIG_HOME relativa")
        << QByteArray("XDG_CONFIG_HOME") << QStringLiteral("relativa")
        << QStringLiteral("%1/.config/korvfi32/korvfi32.ini");
    QTest::newRow("XDG_CONFIG_HOME absoluta")
        << QByteArray("XDG_CONFIG_HOME") << QStringLiteral("%1/otra")
        << QStringLiteral("%1/otra/korvfi32/korvfi32.ini");
#endif
}

void PruebaFunciones::abreElIniQueLeeLaBiblioteca()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, valor);
    QFETCH(QString, esperada);
    QVERIFY(conBiblioteca(QCoreApplication::applicationDirPath()));
    const QString carpeta = QDir::toNativeSeparators(raiz());
    fijaVariable(variable.constData(), valor.replace(QStringLiteral("%1"), carpeta));

    pulsaKorvfi32Ini();

    QCOMPARE(real_->abridor.rutas, QStringList({esperada.arg(carpeta)}));
    QVERIFY(mensajes_.cajas.isEmpty());
    // What is written into the file opened is what the library then obeys.
    QVERIFY(QDir().mkpath(QFileInfo(real_->abridor.rutas[0]).path()));
    QFile ini(real_->abridor.rutas[0]);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[impresora]\nserial = OTRA-SERIE\n");
    ini.close();
    BufferTexto serie(ImpresoraFiscal::capacidadSerie);
    QCOMPARE(real_->biblioteca->Korvelan_FI_NumeroSerieMFD(serie), 1);
    QCOMPARE(serie.respuesta().trimmed(), QByteArray("OTRA-SERIE"));
}

void PruebaFunciones::sinEditorDaLaRutaParaAbrirlaAMano()
{
    QVERIFY(conBiblioteca(QCoreApplication::applicationDirPath()));
    real_->abridor.arranca = false;

    pulsaKorvfi32Ini();

    QCOMPARE(real_->abridor.rutas.size(), 1);
    QCOMPARE(mensajes_.cajas.size(), 1);
    const MensajesGrabados::Caja &caja = mensajes_.cajas[0];
    QCOMPARE(caja.texto, QStringLiteral("No se pudo iniciar el editor de texto. Abra a mano el "
                                        "archivo de configuración de la impresora fiscal:\n\n%1")
                             .arg(QDir::toNativeSeparators(real_->abridor.rutas[0])));
    QCOMPARE(caja.titulo, importante);
    QCOMPARE(caja.botones, Mensajes::Botones::Aceptar);
    QCOMPARE(caja.icono, Mensajes::Icono::Ninguno);
}

// A library with the twelve functions and nothing more, as the maker's.
void PruebaFunciones::sinLaFuncionLaDelSistema()
{
    QVERIFY(conBiblioteca(QStringLiteral(CARPETA_DEL_FABRICANTE)));

    pulsaKorvfi32Ini();

#ifdef Q_OS_WIN
    // Only a 64-bit Windows has a SysWOW64 folder, where the 32-bit library's system32 lands;
    // elsewhere the maker's fixed path, whatever the Windows folder.
    const QString sysWow64 = qEnvironmentVariable("windir") + QStringLiteral("\\SysWOW64");
    const QString esperada = QDir(sysWow64).exists()
                                 ? sysWow64 + QStringLiteral("\\korvfi32.ini")
                                 : QStringLiteral("C:\\windows\\system32\\korvfi32.ini");
    QCOMPARE(real_->abridor.rutas, QStringList({esperada}));
    QVERIFY(mensajes_.cajas.isEmpty());
#else
    // No maker's library here has a fixed place for it.
    QVERIFY(real_->abridor.rutas.isEmpty());
    QCOMPARE(mensajes_.textos(), QStringList({noIndica}));
    QCOMPARE(mensajes_.cajas[0].titulo, importante);
#endif
}

// The library has the function but no folder for its ini: not the system's file in its place.
void PruebaFunciones::sinCarpetaDeConfiguracionLoDice()
{
    QVERIFY(conBiblioteca(QCoreApplication::applicationDirPath()));
#ifdef Q_OS_WIN
    fijaVariable("LOCALAPPDATA", QString());
#else
    fijaVariable("XDG_CONFIG_HOME", QString());
    fijaVariable("HOME", QString());
#endif

    pulsaKorvfi32Ini();

    QVERIFY(real_->abridor.rutas.isEmpty());
    QCOMPARE(mensajes_.textos(), QStringList({noIndica}));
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
