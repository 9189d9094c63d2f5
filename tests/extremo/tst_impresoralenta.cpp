#include "AvanceGrabado.h"
#include "ProgramaDePrueba.h"
#include "RespondedorModal.h"
#include "app/CampoNumero.h"
#include "app/CampoTexto.h"
#include "app/MensajesQt.h"
#include "fiscalization/ImpresoraAnunciada.h"
#include "fiscalization/PasosFiscalizacion.h"
#include "fiscalization/RelojSistema.h"
#include "functions/func.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

// The real windows over a virtual printer that takes its time, as a real one does over its serial
// link. The test sits between the window and the library: at a chosen call it looks at the window
// and queues input as the window system would while the call lasts.
class PruebaImpresoraLenta : public QObject
{
    Q_OBJECT

public:
    // Input given while a call lasts.
    using Entrada = void (PruebaImpresoraLenta::*)();

    // One handler as the operator starts it: what it needs first, how it is started, its
    // library calls, and the task the window is told at each of them.
    struct Trabajo
    {
        void (PruebaImpresoraLenta::*prepara)();
        void (PruebaImpresoraLenta::*inicia)();
        int llamadas;
        QStringList (PruebaImpresoraLenta::*tareas)() const;
    };

private slots:
    void init();
    void cleanup();

    void trabajoVisibleEnCadaLlamada_data();
    void trabajoVisibleEnCadaLlamada();
    void entradaDuranteElTrabajoNoSeRepite_data();
    void entradaDuranteElTrabajoNoSeRepite();
    void cierreDuranteLaSecuenciaSeRechaza();
    void estadoTrasUnCierre_data();
    void estadoTrasUnCierre();
    void enterDuranteLaSecuenciaNoCierraElFinal();

private:
    QWidget *control(const char *nombre) { return ventana_->findChild<QWidget *>(nombre); }
    void pulsa(const char *nombre) { QTest::mouseClick(control(nombre), Qt::LeftButton); }
    static QList<QPair<const char *, Trabajo>> trabajos();
    void sinPreparar() {}
    void preparaFiscalizacion();
    void actualiza() { pulsa("Button6"); }
    void fiscaliza() { pulsa("fiscaok"); }
    void corteX();
    QStringList tareasDeLectura() const { return QStringList(3, lecturaImpresora().texto); }
    QStringList tareasDeFiscalizacion() const;
    QStringList tareasDelCorteX() const { return {QStringLiteral("Imprimiendo el Corte X…")}; }
    QStringList campos() const;
    QAbstractButton *botonAbajo() const;
    QString estado() const
    {
        return ventana_->findChild<QStatusBar *>("StatusBar1")->currentMessage();
    }

    void clicEnActualizar() { clicEnCola("Button6"); }
    void clicEnFiscalizar() { clicEnCola("fiscaok"); }
    void tecleo();
    void cierre();
    void clicEnCola(const char *nombre);

    std::unique_ptr<ProgramaDePrueba> programa_;
    AvanceGrabado espia_;
    std::unique_ptr<ImpresoraAnunciada> observada_;
    MensajesQt mensajes_;
    std::unique_ptr<RespondedorModal> operador_;
    TfrmMenu *ventana_ = nullptr;
    TfFuncion *fFuncion_ = nullptr;
};

Q_DECLARE_METATYPE(PruebaImpresoraLenta::Entrada)
Q_DECLARE_METATYPE(PruebaImpresoraLenta::Trabajo)

namespace {

const QString noCierre = QStringLiteral("No cierre el programa: la impresora se está programando");
const QString finalizado = QStringLiteral("Proceso finalizado");
// The calls of "Fiscalizar Equipo": two reads before each confirmation, then the twelve steps.
constexpr int llamadasFiscalizacion = 16;
constexpr int lecturasFiscalizacion = 4;

// Pressed and let go; with no window, for whichever has the focus when the key is read.
void teclaEnCola(QWindow *ventana, Qt::Key tecla, const QString &texto)
{
    for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            ventana, tipo, tecla, Qt::NoModifier, texto);
    }
}

Qt::CursorShape cursorActual()
{
    return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                             : Qt::ArrowCursor;
}

} // namespace

void PruebaImpresoraLenta::init()
{
    programa_ = std::make_unique<ProgramaDePrueba>();
    QVERIFY(programa_->carpetas.writeIni("[impresora]\nespera = 40\n"));
    QVERIFY(programa_->carga());
    espia_ = AvanceGrabado();
    observada_ = std::make_unique<ImpresoraAnunciada>(*programa_->biblioteca, espia_, Tarea());
    operador_ = std::make_unique<RespondedorModal>();
    ventana_ = &programa_->abre(mensajes_, *observada_);
    fFuncion_ = &ventana_->fFuncion();
    QVERIFY(QTest::qWaitForWindowExposed(ventana_));
}

void PruebaImpresoraLenta::cleanup()
{
    fFuncion_ = nullptr;
    ventana_ = nullptr;
    programa_->cierra();
    operador_.reset();
    observada_.reset();
    programa_.reset();
}

// A new printer read, the taxpayer's data filled in; the calls so far forgotten.
void PruebaImpresoraLenta::preparaFiscalizacion()
{
    pulsa("Button6");
    const QList<QPair<const char *, const char *>> datos = {
        {"txtclave", "CLAVE-01"},   {"txtruc", "155625946-2-2016"}, {"txtdv", "00"},
        {"txtnombre", "PANADERIA"}, {"txtdir", "CALLE 50"},         {"txttel", "507-123-4567"},
    };
    for (const auto &[nombre, texto] : datos)
        ventana_->findChild<CampoTexto *>(nombre)->setText(QString::fromLatin1(texto));
    espia_.tareas.clear();
}

void PruebaImpresoraLenta::corteX()
{
    QTimer::singleShot(0, this, [this] {
        QTest::mouseClick(fFuncion_->findChild<QPushButton *>("Button1"), Qt::LeftButton);
        fFuncion_->close();
    });
    pulsa("Button5");
}

QList<QPair<const char *, PruebaImpresoraLenta::Trabajo>> PruebaImpresoraLenta::trabajos()
{
    using P = PruebaImpresoraLenta;
    return {
        {"Actualizar", {&P::sinPreparar, &P::actualiza, 3, &P::tareasDeLectura}},
        {"Fiscalizar Equipo",
         {&P::preparaFiscalizacion, &P::fiscaliza, llamadasFiscalizacion,
          &P::tareasDeFiscalizacion}},
        {"Corte X", {&P::sinPreparar, &P::corteX, 1, &P::tareasDelCorteX}},
    };
}

// The reads before each confirmation, then each step by the name the sequence gives it, from the
// window's own settings.
QStringList PruebaImpresoraLenta::tareasDeFiscalizacion() const
{
    ArgumentosFiscalizacion argumentos;
    argumentos.horaLimite = ventana_->findChild<CampoNumero *>("limi")->text().toLatin1();
    argumentos.reporteZ = ventana_->findChild<QCheckBox *>("cierrea")->isChecked()
                              ? ReporteZAutomatico::Activo
                              : ReporteZAutomatico::Inactivo;
    RelojSistema reloj;
    QByteArray fecha;
    const QList<PasoFiscalizacion> pasos =
        pasosFiscalizacion(argumentos, *observada_, reloj, fecha);
    QStringList textos(lecturasFiscalizacion, lecturaImpresora().texto);
    for (qsizetype i = 0; i < pasos.size(); ++i)
        textos << pasoDeProgramacion(i + 1, pasos.size(), pasos[i].nombre).texto;
    return textos;
}

QStringList PruebaImpresoraLenta::campos() const
{
    QStringList textos;
    for (const CampoTexto *campo : ventana_->findChildren<CampoTexto *>())
        textos << campo->text();
    return textos;
}

QAbstractButton *PruebaImpresoraLenta::botonAbajo() const
{
    for (QAbstractButton *boton : ventana_->findChildren<QAbstractButton *>()) {
        if (boton->isDown())
            return boton;
    }
    return nullptr;
}

void PruebaImpresoraLenta::clicEnCola(const char *nombre)
{
    QWidget *boton = control(nombre);
    const QPoint centro = boton->rect().center();
    const QPointF local = boton->mapTo(ventana_, centro);
    const QPointF global = boton->mapToGlobal(centro);
    QWindow *ventana = ventana_->windowHandle();
    using Cola = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleMouseEvent<Cola>(ventana, local, global, Qt::LeftButton,
                                                   Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Cola>(ventana, local, global, Qt::NoButton,
                                                   Qt::LeftButton, QEvent::MouseButtonRelease);
}

// Into a field clicked first, as the operator would.
void PruebaImpresoraLenta::tecleo()
{
    clicEnCola("txtdir");
    teclaEnCola(ventana_->windowHandle(), Qt::Key_X, QStringLiteral("x"));
}

void PruebaImpresoraLenta::cierre()
{
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        ventana_->windowHandle());
}

void PruebaImpresoraLenta::trabajoVisibleEnCadaLlamada_data()
{
    QTest::addColumn<Trabajo>("trabajo");
    for (const auto &[nombre, trabajo] : trabajos())
        QTest::newRow(nombre) << trabajo;
}

// Mid-call the cursor waits and the status bar says what is done; every box, and the window
// once the handler is done, have them back as they were.
void PruebaImpresoraLenta::trabajoVisibleEnCadaLlamada()
{
    QFETCH(Trabajo, trabajo);
    (this->*trabajo.prepara)();
    const QStringList estados = (this->*trabajo.tareas)();
    QStringList vistos;
    QList<Qt::CursorShape> cursores;
    QList<Qt::CursorShape> cursoresEnCajas;
    espia_.alAnunciar = [&](const Tarea &) {
        vistos << estado();
        cursores << cursorActual();
    };
    operador_->alVer = [&](QMessageBox &) { cursoresEnCajas << cursorActual(); };

    (this->*trabajo.inicia)();

    QCOMPARE(vistos.size(), trabajo.llamadas);
    QCOMPARE(vistos, estados);
    QCOMPARE(cursores, QList<Qt::CursorShape>(estados.size(), Qt::WaitCursor));
    QCOMPARE(cursoresEnCajas, QList<Qt::CursorShape>(operador_->cajas.size(), Qt::ArrowCursor));
    QCOMPARE(estado(), QString());
    QCOMPARE(cursorActual(), Qt::ArrowCursor);
}

void PruebaImpresoraLenta::entradaDuranteElTrabajoNoSeRepite_data()
{
    QTest::addColumn<Trabajo>("trabajo");
    QTest::addColumn<int>("enLlamada");
    QTest::addColumn<Entrada>("entrada");
    const QList<QPair<const char *, Entrada>> entradas = {
        {"clic en Actualizar", &PruebaImpresoraLenta::clicEnActualizar},
        {"clic en Fiscalizar Equipo", &PruebaImpresoraLenta::clicEnFiscalizar},
        {"tecleo", &PruebaImpresoraLenta::tecleo},
        {"cierre", &PruebaImpresoraLenta::cierre},
    };
    // In a middle call the next one drains the input; in the last only the end of the work does.
    for (const auto &[manejador, trabajo] : trabajos().mid(0, 2)) {
        for (const int enLlamada : {trabajo.llamadas / 2 + 1, trabajo.llamadas}) {
            for (const auto &[nombre, entrada] : entradas) {
                QTest::addRow("%s, %s en la llamada %d", manejador, nombre, enLlamada)
                    << trabajo << enLlamada << entrada;
            }
        }
    }
}

// Whatever the operator did while the printer worked, only the one handler has run: no call
// more, the fields as it left them (the one typed into as it was before), the window open, no
// button left pressed and the focus where the handler found it.
void PruebaImpresoraLenta::entradaDuranteElTrabajoNoSeRepite()
{
    QFETCH(Trabajo, trabajo);
    QFETCH(int, enLlamada);
    QFETCH(Entrada, entrada);
    (this->*trabajo.prepara)();
    const QString direccion = ventana_->findChild<CampoTexto *>("txtdir")->text();
    QWidget *foco = nullptr;
    espia_.alAnunciar = [&](const Tarea &) {
        if (espia_.tareas.size() == 1)
            foco = ventana_->focusWidget();
        if (espia_.tareas.size() == enLlamada)
            (this->*entrada)();
    };

    (this->*trabajo.inicia)();
    const QStringList dejados = campos();
    const qsizetype cajas = operador_->cajas.size();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    QCOMPARE(espia_.tareas.size(), trabajo.llamadas);
    QCOMPARE(campos(), dejados);
    QCOMPARE(ventana_->findChild<CampoTexto *>("txtdir")->text(), direccion);
    QCOMPARE(operador_->cajas.size(), cajas);
    QVERIFY(ventana_->isVisible());
    QCOMPARE(botonAbajo(), nullptr);
    QCOMPARE(ventana_->focusWidget(), foco);
}

// The close is refused while the printer is programmed, and says so; between handlers the
// window closes as ever.
void PruebaImpresoraLenta::cierreDuranteLaSecuenciaSeRechaza()
{
    preparaFiscalizacion();
    QStringList vistos;
    espia_.alAnunciar = [&](const Tarea &) {
        vistos << estado();
        if (espia_.tareas.size() == 6)
            cierre();
    };

    pulsa("fiscaok");

    QCOMPARE(vistos.mid(0, 6), tareasDeFiscalizacion().mid(0, 6));
    QCOMPARE(vistos.mid(6), QStringList(llamadasFiscalizacion - 6, noCierre));
    QCOMPARE(operador_->textos().last(), finalizado);
    QVERIFY(ventana_->isVisible());
    QCOMPARE(estado(), QString());

    cierre();
    QCoreApplication::processEvents();
    QVERIFY(!ventana_->isVisible());
}

void PruebaImpresoraLenta::estadoTrasUnCierre_data()
{
    QTest::addColumn<Trabajo>("trabajo");
    QTest::addColumn<int>("enLlamada");
    const QList<QPair<const char *, Trabajo>> todos = trabajos();
    QTest::newRow("Actualizar") << todos[0].second << 1;
    QTest::newRow("Fiscalizar Equipo, en una lectura") << todos[1].second << 2;
    QTest::newRow("Fiscalizar Equipo, en un paso") << todos[1].second << lecturasFiscalizacion + 2;
}

// A close during the work, refused or dropped, says nothing of programming while the printer is
// only read: each call then shows its own task. Nor does a refusal outlive its handler: the next
// one shows its own at every call.
void PruebaImpresoraLenta::estadoTrasUnCierre()
{
    QFETCH(Trabajo, trabajo);
    QFETCH(int, enLlamada);
    (this->*trabajo.prepara)();
    const QStringList tareas = (this->*trabajo.tareas)();
    QStringList vistos;
    espia_.alAnunciar = [&](const Tarea &) {
        vistos << estado();
        if (espia_.tareas.size() == enLlamada)
            cierre();
    };

    (this->*trabajo.inicia)();
    QVERIFY(ventana_->isVisible());
    QCOMPARE(vistos.size(), trabajo.llamadas);
    const bool rechazado = enLlamada > lecturasFiscalizacion;
    for (qsizetype i = enLlamada; i < vistos.size(); ++i)
        QCOMPARE(vistos[i], rechazado ? noCierre : tareas[i]);
    vistos.clear();
    espia_.tareas.clear();
    actualiza();

    QCOMPARE(vistos, tareasDeLectura());
    QCOMPARE(estado(), QString());
}

// One Enter while the printer is programmed must not dismiss the box that tells what it refused.
void PruebaImpresoraLenta::enterDuranteLaSecuenciaNoCierraElFinal()
{
    preparaFiscalizacion();
    // A box takes the focus as it opens, as on Windows, and the key goes to whatever window has
    // it when the key is read.
    QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
    const auto asincrono =
        qScopeGuard([] { QWindowSystemInterface::setSynchronousWindowSystemEvents(false); });
    espia_.alAnunciar = [&](const Tarea &) {
        if (espia_.tareas.size() == 10)
            teclaEnCola(nullptr, Qt::Key_Return, QStringLiteral("\r"));
    };
    bool abiertaAlFinal = false;
    operador_->alVer = [&](QMessageBox &caja) {
        if (caja.text() != finalizado)
            return;
        QCoreApplication::processEvents();
        abiertaAlFinal = caja.isVisible();
    };

    pulsa("fiscaok");

    QCOMPARE(operador_->textos().last(), finalizado);
    QVERIFY(abiertaAlFinal);
}

QTEST_MAIN(PruebaImpresoraLenta)
#include "tst_impresoralenta.moc"
