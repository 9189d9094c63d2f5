#include "AvanceGrabado.h"
#include "ProgramaDePrueba.h"
#include "RespondedorModal.h"
#include "app/CampoTexto.h"
#include "app/MensajesQt.h"
#include "fiscalization/ImpresoraAnunciada.h"
#include "functions/func.h"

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

private slots:
    void init();
    void cleanup();

    void trabajoVisibleEnCadaLlamada_data();
    void trabajoVisibleEnCadaLlamada();
    void entradaDuranteElTrabajoNoSeRepite_data();
    void entradaDuranteElTrabajoNoSeRepite();
    void cierreDuranteLaSecuenciaSeRechaza();
    void enterDuranteLaSecuenciaNoCierraElFinal();

private:
    QWidget *control(const char *nombre) { return ventana_->findChild<QWidget *>(nombre); }
    void pulsa(const char *nombre) { QTest::mouseClick(control(nombre), Qt::LeftButton); }
    void preparaFiscalizacion();
    void prepara(const QString &manejador);
    void trabaja(const QString &manejador);
    // Each handler as the operator starts it; the number of library calls it makes.
    int llamadasDe(const QString &manejador) const;
    QStringList campos() const;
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

namespace {

const QString leyendo = QStringLiteral("Leyendo la impresora…");
const QString noCierre = QStringLiteral("No cierre el programa: la impresora se está programando");
const QString finalizado = QStringLiteral("Proceso finalizado");
// The calls of "Fiscalizar Equipo": two reads before each confirmation, then the twelve steps.
constexpr int llamadasFiscalizacion = 16;

QString paso(int numero, const char *nombre)
{
    return QStringLiteral("Programando la impresora: paso %1 de 12 (%2)")
        .arg(numero)
        .arg(QString::fromUtf8(nombre));
}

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

void PruebaImpresoraLenta::prepara(const QString &manejador)
{
    if (manejador == QLatin1String("Fiscalizar Equipo"))
        preparaFiscalizacion();
}

void PruebaImpresoraLenta::trabaja(const QString &manejador)
{
    if (manejador == QLatin1String("Corte X")) {
        QTimer::singleShot(0, this, [this] {
            QTest::mouseClick(fFuncion_->findChild<QPushButton *>("Button1"), Qt::LeftButton);
            fFuncion_->close();
        });
        pulsa("Button5");
        return;
    }
    pulsa(manejador == QLatin1String("Actualizar") ? "Button6" : "fiscaok");
}

int PruebaImpresoraLenta::llamadasDe(const QString &manejador) const
{
    return manejador == QLatin1String("Actualizar") ? 3 : llamadasFiscalizacion;
}

QStringList PruebaImpresoraLenta::campos() const
{
    QStringList textos;
    for (const CampoTexto *campo : ventana_->findChildren<CampoTexto *>())
        textos << campo->text();
    return textos;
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
    QTest::addColumn<QString>("manejador");
    QTest::addColumn<QStringList>("estados");
    QTest::newRow("Actualizar") << "Actualizar" << QStringList(3, leyendo);
    QTest::newRow("Fiscalizar Equipo")
        << "Fiscalizar Equipo"
        << (QStringList(4, leyendo)
            << paso(1, "Fecha y hora") << paso(2, "RUC, DV y clave")
            << paso(3, "Comprobante no fiscal 1 \"no importa\"")
            << paso(4, "Comprobante no fiscal 2 \"no importa\"")
            << paso(5, "Comprobante no fiscal 3 \"no importa\"") << paso(6, "Símbolo de moneda B/")
            << paso(7, "Alícuota 0700") << paso(8, "Alícuota 1000") << paso(9, "Alícuota 1500")
            << paso(10, "Cierre Z automático no") << paso(11, "Límite de horas 05")
            << paso(12, "Encabezado"));
    QTest::newRow("Corte X") << "Corte X" << QStringList(QStringLiteral("Imprimiendo el Corte X…"));
}

// Mid-call the cursor waits and the status bar says what is done; every box, and the window
// once the handler is done, have them back as they were.
void PruebaImpresoraLenta::trabajoVisibleEnCadaLlamada()
{
    QFETCH(QString, manejador);
    QFETCH(QStringList, estados);
    prepara(manejador);
    QStringList vistos;
    QList<Qt::CursorShape> cursores;
    QList<Qt::CursorShape> cursoresEnCajas;
    espia_.alAnunciar = [&](const Tarea &) {
        vistos << estado();
        cursores << cursorActual();
    };
    operador_->alVer = [&](QMessageBox &) { cursoresEnCajas << cursorActual(); };

    trabaja(manejador);

    QCOMPARE(vistos, estados);
    QCOMPARE(cursores, QList<Qt::CursorShape>(estados.size(), Qt::WaitCursor));
    QCOMPARE(cursoresEnCajas, QList<Qt::CursorShape>(operador_->cajas.size(), Qt::ArrowCursor));
    QCOMPARE(estado(), QString());
    QCOMPARE(cursorActual(), Qt::ArrowCursor);
}

void PruebaImpresoraLenta::entradaDuranteElTrabajoNoSeRepite_data()
{
    QTest::addColumn<QString>("manejador");
    QTest::addColumn<int>("enLlamada");
    QTest::addColumn<Entrada>("entrada");
    const QList<QPair<const char *, int>> trabajos = {{"Actualizar", 2}, {"Fiscalizar Equipo", 9}};
    const QList<QPair<const char *, Entrada>> entradas = {
        {"clic en Actualizar", &PruebaImpresoraLenta::clicEnActualizar},
        {"clic en Fiscalizar Equipo", &PruebaImpresoraLenta::clicEnFiscalizar},
        {"tecleo", &PruebaImpresoraLenta::tecleo},
        {"cierre", &PruebaImpresoraLenta::cierre},
    };
    for (const auto &[manejador, enLlamada] : trabajos) {
        for (const auto &[nombre, entrada] : entradas) {
            QTest::addRow("%s, %s", manejador, nombre)
                << QString::fromLatin1(manejador) << enLlamada << entrada;
        }
    }
}

// Whatever the operator did while the printer worked, only the one handler has run: no call
// more, the fields as it left them (the one typed into as it was before), the window open.
void PruebaImpresoraLenta::entradaDuranteElTrabajoNoSeRepite()
{
    QFETCH(QString, manejador);
    QFETCH(int, enLlamada);
    QFETCH(Entrada, entrada);
    prepara(manejador);
    const QString direccion = ventana_->findChild<CampoTexto *>("txtdir")->text();
    espia_.alAnunciar = [&](const Tarea &) {
        if (espia_.tareas.size() == enLlamada)
            (this->*entrada)();
    };

    trabaja(manejador);
    const QStringList dejados = campos();
    const qsizetype cajas = operador_->cajas.size();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    QCOMPARE(espia_.tareas.size(), llamadasDe(manejador));
    QCOMPARE(campos(), dejados);
    QCOMPARE(ventana_->findChild<CampoTexto *>("txtdir")->text(), direccion);
    QCOMPARE(operador_->cajas.size(), cajas);
    QVERIFY(ventana_->isVisible());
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

    QCOMPARE(vistos.mid(5, 2), QStringList({paso(2, "RUC, DV y clave"), noCierre}));
    QCOMPARE(vistos.last(), noCierre);
    QCOMPARE(espia_.tareas.size(), llamadasFiscalizacion);
    QCOMPARE(operador_->textos().last(), finalizado);
    QVERIFY(ventana_->isVisible());
    QCOMPARE(estado(), QString());

    cierre();
    QCoreApplication::processEvents();
    QVERIFY(!ventana_->isVisible());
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
