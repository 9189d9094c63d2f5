#include "Teclado.h"
#include "VentanaDePrueba.h"
#include "functions/func.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// The windows as a screen reader reads them, through the same accessible interfaces that AT-SPI
// and UI Automation read, and as a keyboard reaches their buttons.
class PruebaAccesibilidad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void campoNombradoPorSuEtiqueta_data();
    void campoNombradoPorSuEtiqueta();
    void nombresSinRelleno_data();
    void nombresSinRelleno();
    void veredictoDelDvComoDescripcion_data();
    void veredictoDelDvComoDescripcion();
    void avisoDelCampoComoDescripcion_data();
    void avisoDelCampoComoDescripcion();
    void atajosDistintosPorVentana_data();
    void atajosDistintosPorVentana();
    void altPulsaElBoton_data();
    void altPulsaElBoton();
    void altEnFunciones();

private:
    QAccessibleInterface *interfaz(const char *control)
    {
        return QAccessible::queryAccessibleInterface(prueba_->control(control));
    }
    void escribe(const char *campo, const QString &texto);

    std::unique_ptr<VentanaDePrueba> prueba_;
};

namespace {

struct Suceso
{
    QObject *objeto;
    QAccessible::Event tipo;
};
QList<Suceso> sucesos;

void anotaSuceso(QAccessibleEvent *suceso)
{
    sucesos.append({suceso->object(), suceso->type()});
}

qsizetype cuantos(QObject *objeto, QAccessible::Event tipo)
{
    return std::count_if(sucesos.cbegin(), sucesos.cend(), [&](const Suceso &suceso) {
        return suceso.objeto == objeto && suceso.tipo == tipo;
    });
}

QString descripcion(QAccessibleInterface *interfaz)
{
    return interfaz->text(QAccessible::Description);
}

// The letter Alt presses, as Qt reads it from the text.
QString atajo(const QAbstractButton &boton)
{
    return QKeySequence::mnemonic(boton.text()).toString();
}

} // namespace

void PruebaAccesibilidad::initTestCase()
{
    // As a screen reader's presence makes it; until then Qt tells it nothing.
    QPlatformAccessibility *accesibilidad =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(accesibilidad);
    accesibilidad->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void PruebaAccesibilidad::init()
{
    prueba_ = std::make_unique<VentanaDePrueba>();
    QVERIFY(QTest::qWaitForWindowActive(&prueba_->ventana));
    sucesos.clear();
    QAccessible::installUpdateHandler(anotaSuceso);
}

void PruebaAccesibilidad::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    prueba_.reset();
}

void PruebaAccesibilidad::escribe(const char *campo, const QString &texto)
{
    auto *edicion = prueba_->control<QLineEdit>(campo);
    edicion->setFocus();
    edicion->selectAll();
    QTest::keyClick(edicion, Qt::Key_Delete);
    teclea(edicion, texto);
}

void PruebaAccesibilidad::campoNombradoPorSuEtiqueta_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QString>("nombre");
    auto fila = [](const char *campo, const char *etiqueta, const char *nombre) {
        QTest::newRow(campo) << QString::fromLatin1(campo) << QString::fromLatin1(etiqueta)
                             << QString::fromUtf8(nombre);
    };
    fila("Edit4", "Label24", "Modelo:");
    fila("txtserial", "Label25", "Serial:");
    fila("txtclave", "Label23", "Clave:");
    fila("txtruc", "Label21", "RUC:");
    fila("txtdv", "Label22", "DV:");
    fila("txtnombre", "Label20", "Razón social:");
    fila("txtdir", "Label1", "Dirección fiscal: ");
    fila("txttel", "Label28", "Teléfonos:");
    fila("txtdir2", "Label30", "Información opcional:");
}

// Named by its caption, which the screen reader also finds as its label.
void PruebaAccesibilidad::campoNombradoPorSuEtiqueta()
{
    QFETCH(QString, campo);
    QFETCH(QString, etiqueta);
    QFETCH(QString, nombre);
    QAccessibleInterface *deCampo =
        QAccessible::queryAccessibleInterface(prueba_->ventana.findChild<QWidget *>(campo));
    QVERIFY(deCampo);

    QCOMPARE(deCampo->text(QAccessible::Name), nombre);
    QCOMPARE(deCampo->role(), QAccessible::EditableText);
    const auto etiquetas = deCampo->relations(QAccessible::Label);
    QCOMPARE(etiquetas.size(), 1);
    QCOMPARE(etiquetas[0].first->object()->objectName(), etiqueta);
    QCOMPARE(etiquetas[0].first->text(QAccessible::Name), nombre);
}

void PruebaAccesibilidad::nombresSinRelleno_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("logo izquierdo") << "Image2"
                                    << "Impresora fiscal";
    QTest::newRow("logo derecho") << "Image1"
                                  << "Sello fiscal";
    QTest::newRow("Centrar texto") << "Button2"
                                   << "Centrar texto";
    QTest::newRow("Actualizar") << "Button6"
                                << "Actualizar";
    QTest::newRow("Fiscalizar Equipo") << "fiscaok"
                                       << "Fiscalizar Equipo";
    QTest::newRow("Korvfi32.ini") << "Button7"
                                  << "Korvfi32.ini";
    QTest::newRow("Otras Funciones") << "Button5"
                                     << "Otras Funciones";
}

// Read as the eye reads them: without padding, and without the mark of the Alt letter.
void PruebaAccesibilidad::nombresSinRelleno()
{
    QFETCH(QString, control);
    QFETCH(QString, nombre);
    QCOMPARE(interfaz(qPrintable(control))->text(QAccessible::Name), nombre);
}

void PruebaAccesibilidad::veredictoDelDvComoDescripcion_data()
{
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QString>("dv");
    QTest::addColumn<QString>("veredicto");
    QTest::newRow("correcto") << "E-12-342"
                              << "10"
                              << "DV correcto";
    QTest::newRow("no corresponde") << "E-12-342"
                                    << "11"
                                    << "DV no corresponde al RUC (calculado: 10)";
    QTest::newRow("no verificable") << "ABC-1"
                                    << "12"
                                    << "RUC no verificable";
}

// The verdict beside the DV is the DV field's description, told as it changes, whichever of
// the two fields changed it.
void PruebaAccesibilidad::veredictoDelDvComoDescripcion()
{
    QFETCH(QString, ruc);
    QFETCH(QString, dv);
    QFETCH(QString, veredicto);
    QWidget *campoDv = prueba_->control("txtdv");
    QAccessibleInterface *deDv = QAccessible::queryAccessibleInterface(campoDv);
    QVERIFY(descripcion(deDv).isEmpty());

    escribe("txtdv", dv);
    escribe("txtruc", ruc);

    QCOMPARE(prueba_->control<QLabel>("lbldv")->text(), veredicto);
    QCOMPARE(descripcion(deDv), veredicto);
    QVERIFY(cuantos(campoDv, QAccessible::DescriptionChanged) >= 1);
    QVERIFY(cuantos(prueba_->control("lbldv"), QAccessible::NameChanged) >= 1);

    sucesos.clear();
    escribe("txtruc", QString());
    QCOMPARE(descripcion(deDv), QString());
    QCOMPARE(cuantos(campoDv, QAccessible::DescriptionChanged), 1);
}

void PruebaAccesibilidad::avisoDelCampoComoDescripcion_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("despues"); // its description once the next edit has come
    QTest::newRow("razón social") << "txtnombre" << QString();
    QTest::newRow("DV") << "txtdv"
                        << "RUC no verificable";
}

// A message about the edit just made, in the status bar, is also the edited field's description
// until that field's next edit; an edit of another field leaves both.
void PruebaAccesibilidad::avisoDelCampoComoDescripcion()
{
    QFETCH(QString, campo);
    QFETCH(QString, despues);
    const QString aviso = QStringLiteral("Se omitió 1 carácter que la impresora no puede imprimir");
    escribe("txtruc", QStringLiteral("ABC-1"));
    QWidget *editado = prueba_->ventana.findChild<QWidget *>(campo);
    QAccessibleInterface *deCampo = QAccessible::queryAccessibleInterface(editado);
    editado->setFocus();
    sucesos.clear();

    teclea(editado, QStringLiteral("1☃"));

    QCOMPARE(prueba_->control<QStatusBar>("StatusBar1")->currentMessage(), aviso);
    QCOMPARE(descripcion(deCampo), aviso);
    QVERIFY(cuantos(editado, QAccessible::DescriptionChanged) >= 1);
    QCOMPARE(descripcion(interfaz("txtclave")), QString());

    teclea(prueba_->control("txtclave"), QStringLiteral("A"));
    QCOMPARE(descripcion(deCampo), aviso);
    teclea(editado, QStringLiteral("2"));
    QCOMPARE(prueba_->control<QStatusBar>("StatusBar1")->currentMessage(), QString());
    QCOMPARE(descripcion(deCampo), despues);
}

void PruebaAccesibilidad::atajosDistintosPorVentana_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<int>("botones");
    QTest::newRow("principal") << "TfrmMenu" << 5;
    QTest::newRow("funciones") << "TfFuncion" << 2;
}

// Every button of a window has its own Alt letter; the hidden check box is never reached.
void PruebaAccesibilidad::atajosDistintosPorVentana()
{
    QFETCH(QString, ventana);
    QFETCH(int, botones);
    QWidget &deClase = ventana == QLatin1String("TfrmMenu")
                           ? static_cast<QWidget &>(prueba_->ventana)
                           : prueba_->ventana.fFuncion();
    QSet<QString> letras;
    int contados = 0;
    for (QPushButton *boton : deClase.findChildren<QPushButton *>()) {
        if (boton->window() != &deClase)
            continue;
        const QString letra = atajo(*boton);
        QVERIFY2(!letra.isEmpty(), qPrintable(boton->objectName()));
        QVERIFY2(!letras.contains(letra),
                 qPrintable(boton->objectName() + QLatin1Char(' ') + letra));
        letras.insert(letra);
        ++contados;
    }
    QCOMPARE(contados, botones);
}

void PruebaAccesibilidad::altPulsaElBoton_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("letra");
    QTest::newRow("Actualizar") << "Button6"
                                << "Alt+A";
    QTest::newRow("Centrar texto") << "Button2"
                                   << "Alt+C";
    QTest::newRow("Fiscalizar Equipo") << "fiscaok"
                                       << "Alt+F";
    QTest::newRow("Korvfi32.ini") << "Button7"
                                  << "Alt+K";
    QTest::newRow("Otras Funciones") << "Button5"
                                     << "Alt+O";
}

// From whichever field has the focus, the focus order left as it was.
void PruebaAccesibilidad::altPulsaElBoton()
{
    QFETCH(QString, boton);
    QFETCH(QString, letra);
    auto *pulsado = prueba_->ventana.findChild<QAbstractButton *>(boton);
    pulsado->setEnabled(true);
    QWidget *campo = prueba_->control("txtnombre");
    campo->setFocus();
    QSignalSpy pulsaciones(pulsado, &QAbstractButton::clicked);
    // "Otras Funciones" opens its dialog modally: it is closed from inside.
    bool dialogoAbierto = false;
    QTimer cierre;
    connect(&cierre, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            dialogoAbierto = modal == &prueba_->ventana.fFuncion();
            modal->close();
        }
    });
    cierre.start(20);

    const QKeySequence secuencia(letra);
    QTest::keySequence(QApplication::focusWidget(), secuencia);

    QTRY_COMPARE(pulsaciones.size(), 1);
    QCOMPARE(atajo(*pulsado), letra);
    QCOMPARE(dialogoAbierto, boton == QLatin1String("Button5"));
    if (boton == QLatin1String("Button6"))
        QVERIFY(!prueba_->impresora.llamadas.isEmpty());
}

// "Corte X" prints at Alt+X and "Cerrar" closes at Alt+C.
void PruebaAccesibilidad::altEnFunciones()
{
    TfFuncion &funciones = prueba_->ventana.fFuncion();
    funciones.show();
    funciones.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &funciones);

    QTest::keySequence(&funciones, QKeySequence(QStringLiteral("Alt+X")));
    QTRY_COMPARE(prueba_->impresora.funcionesLlamadas(),
                 QStringList({QStringLiteral("Korvelan_FI_LecturaX")}));
    QVERIFY(funciones.isVisible());
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Alt+C")));
    QTRY_VERIFY(!funciones.isVisible());
}

QTEST_MAIN(PruebaAccesibilidad)
#include "tst_accesibilidad.moc"
