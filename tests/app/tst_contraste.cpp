#include "RespondedorModal.h"
#include "Teclado.h"
#include "VentanaDePrueba.h"
#include "app/MensajesQt.h"
#include "functions/func.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <cmath>

// The colours the program chooses, measured in the pixels the windows and boxes show, in a light
// and in a dark palette: text at least 4.5:1 against what is really behind it, as WCAG asks.
class PruebaContraste : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void veredictoDelDv_data();
    void veredictoDelDv();
    void camposFijosLegibles_data();
    void camposFijosLegibles();
    void lineaDeAlerta_data();
    void lineaDeAlerta();
    void funcionesBlancaYLegible_data();
    void funcionesBlancaYLegible();
};

namespace {

// Breeze Dark's colours, a dark theme as KDE gives it; its greyed text is Qt's own.
QPalette paletaOscura()
{
    QPalette paleta(QColor(0x31, 0x36, 0x3b), QColor(0x2a, 0x2e, 0x32));
    paleta.setColor(QPalette::Light, QColor(0x40, 0x46, 0x4c));
    paleta.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    paleta.setColor(QPalette::Disabled, QPalette::Base, QColor(0x2a, 0x2e, 0x32));
    for (QPalette::ColorRole texto : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        paleta.setColor(QPalette::Active, texto, QColor(0xfc, 0xfc, 0xfc));
    for (QPalette::ColorRole texto : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        paleta.setColor(QPalette::Inactive, texto, QColor(0xfc, 0xfc, 0xfc));
    return paleta;
}

void usaPaleta(bool oscura)
{
    QApplication::setPalette(oscura ? paletaOscura() : QApplication::style()->standardPalette());
}

void filasDePaleta()
{
    QTest::addColumn<bool>("oscura");
    QTest::newRow("clara") << false;
    QTest::newRow("oscura") << true;
}

// WCAG's relative luminance and contrast, written out here to measure the program by.
qreal luminancia(QRgb pixel)
{
    auto lineal = [](int canal) {
        const qreal c = canal / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineal(qRed(pixel)) + 0.7152 * lineal(qGreen(pixel)) +
           0.0722 * lineal(qBlue(pixel));
}

qreal contraste(QRgb uno, QRgb otro)
{
    const qreal a = luminancia(uno);
    const qreal b = luminancia(otro);
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

// The colour of most pixels: the background the text is drawn on.
QRgb fondoDe(const QImage &imagen)
{
    QHash<QRgb, int> cuenta;
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x)
            ++cuenta[imagen.pixel(x, y)];
    }
    QRgb fondo = 0;
    int mayor = 0;
    for (auto color = cuenta.cbegin(); color != cuenta.cend(); ++color) {
        if (color.value() > mayor) {
            mayor = color.value();
            fondo = color.key();
        }
    }
    return fondo;
}

// What the text measures against its background: its pixel that contrasts most, the text's own
// colour where a stroke covers a whole pixel. Antialiased edges only lie between the two.
struct Medida
{
    qreal contraste = 1;
    QColor tinta;
    QColor fondo;
};

Medida mide(const QImage &imagen)
{
    Medida medida;
    const QRgb fondo = fondoDe(imagen);
    medida.fondo = QColor(fondo);
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x) {
            const qreal deEste = contraste(imagen.pixel(x, y), fondo);
            if (deEste > medida.contraste) {
                medida.contraste = deEste;
                medida.tinta = imagen.pixelColor(x, y);
            }
        }
    }
    return medida;
}

// The part of its window's picture where the control is, trimmed by recorte on each side.
QImage enSuVentana(QWidget &control, int recorte = 0)
{
    QWidget &ventana = *control.window();
    const QRect lugar(control.mapTo(&ventana, QPoint()), control.size());
    const QImage imagen = ventana.grab().toImage();
    const qreal razon = imagen.devicePixelRatio();
    const QRect recortado = lugar.adjusted(recorte, recorte, -recorte, -recorte);
    return imagen.copy(QRect((recortado.topLeft() * razon), recortado.size() * razon));
}

QString explica(const Medida &medida)
{
    return QStringLiteral("%1 sobre %2: %3:1")
        .arg(medida.tinta.name(), medida.fondo.name())
        .arg(medida.contraste, 0, 'f', 2);
}

} // namespace

void PruebaContraste::cleanup()
{
    usaPaleta(false);
}

void PruebaContraste::veredictoDelDv_data()
{
    QTest::addColumn<bool>("oscura");
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QString>("dv");
    for (const bool oscura : {false, true}) {
        const char *paleta = oscura ? "oscura" : "clara";
        QTest::addRow("%s, correcto", paleta) << oscura << "E-12-342"
                                              << "10";
        QTest::addRow("%s, no corresponde", paleta) << oscura << "E-12-342"
                                                    << "11";
        QTest::addRow("%s, no verificable", paleta) << oscura << "ABC-1"
                                                    << "12";
    }
}

void PruebaContraste::veredictoDelDv()
{
    QFETCH(bool, oscura);
    QFETCH(QString, ruc);
    QFETCH(QString, dv);
    usaPaleta(oscura);
    VentanaDePrueba prueba;
    QVERIFY(QTest::qWaitForWindowExposed(&prueba.ventana));
    teclea(prueba.control("txtruc"), ruc);
    teclea(prueba.control("txtdv"), dv);
    QLabel *veredicto = prueba.control<QLabel>("lbldv");
    QVERIFY(!veredicto->text().isEmpty());

    const Medida medida = mide(enSuVentana(*veredicto));
    QVERIFY2(medida.contraste >= 4.5, qPrintable(explica(medida)));
}

void PruebaContraste::camposFijosLegibles_data()
{
    QTest::addColumn<bool>("oscura");
    QTest::addColumn<QString>("campo");
    for (const bool oscura : {false, true}) {
        const char *paleta = oscura ? "oscura" : "clara";
        QTest::addRow("%s, modelo", paleta) << oscura << "Edit4";
        QTest::addRow("%s, serial", paleta) << oscura << "txtserial";
    }
}

// Greyed and out of reach, as they are, but as readable as any text.
void PruebaContraste::camposFijosLegibles()
{
    QFETCH(bool, oscura);
    QFETCH(QString, campo);
    usaPaleta(oscura);
    VentanaDePrueba prueba;
    prueba.impresora.respuestas[QStringLiteral("Korvelan_FI_NumeroSerieMFD")] = "KV61000000001";
    prueba.pulsa("Button6");
    QVERIFY(QTest::qWaitForWindowExposed(&prueba.ventana));
    auto *fijo = prueba.ventana.findChild<QLineEdit *>(campo);
    QVERIFY(!fijo->text().isEmpty());
    QVERIFY(!fijo->isEnabled());

    // Inside the frame, whose border is not text.
    const Medida medida = mide(enSuVentana(*fijo, 4));
    QVERIFY2(medida.contraste >= 4.5, qPrintable(explica(medida)));
}

void PruebaContraste::lineaDeAlerta_data()
{
    filasDePaleta();
}

// Red enough to stand out, and readable on the box's own background.
void PruebaContraste::lineaDeAlerta()
{
    QFETCH(bool, oscura);
    usaPaleta(oscura);
    RespondedorModal operador;
    QImage detalle;
    operador.alVer = [&](QMessageBox &caja) {
        for (QLabel *etiqueta : caja.findChildren<QLabel *>()) {
            if (etiqueta->text() == caja.informativeText())
                detalle = enSuVentana(*etiqueta);
        }
    };

    MensajesQt().muestraConDetalle(
        QStringLiteral("Proceso finalizado"),
        {{QStringLiteral("No se pudo confirmar si la impresora guardó el RUC."), true}},
        QStringLiteral("Información"), Mensajes::Botones::Aceptar, Mensajes::Icono::Ninguno);

    QVERIFY(!detalle.isNull());
    const Medida medida = mide(detalle);
    QVERIFY2(medida.contraste >= 4.5, qPrintable(explica(medida)));
    const int giro = medida.tinta.hsvHue();
    QVERIFY2(qMin(giro, 360 - giro) <= 15 && medida.tinta.hsvSaturation() >= 64,
             qPrintable(explica(medida)));
}

void PruebaContraste::funcionesBlancaYLegible_data()
{
    filasDePaleta();
}

// White whatever the theme, with buttons whose text reads on their face and, like all of the
// dialog's text, on its white.
void PruebaContraste::funcionesBlancaYLegible()
{
    QFETCH(bool, oscura);
    usaPaleta(oscura);
    VentanaDePrueba prueba;
    TfFuncion &funciones = prueba.ventana.fFuncion();
    funciones.show();
    QVERIFY(QTest::qWaitForWindowExposed(&funciones));

    const QImage imagen = funciones.grab().toImage();
    QCOMPARE(imagen.pixelColor(5, 5), QColor(Qt::white));
    for (QPushButton *boton : funciones.findChildren<QPushButton *>()) {
        const Medida medida = mide(enSuVentana(*boton, 4));
        const QString explicada = boton->objectName() + QStringLiteral(": ") + explica(medida);
        QVERIFY2(medida.contraste >= 4.5, qPrintable(explicada));
        QVERIFY2(contraste(medida.tinta.rgb(), qRgb(255, 255, 255)) >= 4.5, qPrintable(explicada));
    }
}

QTEST_MAIN(PruebaContraste)
#include "tst_contraste.moc"
