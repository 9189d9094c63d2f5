#include "Alcance.h"
#include "DetalleMostrado.h"
#include "RespondedorModal.h"
#include "VentanaDePrueba.h"
#include "app/Colocacion.h"
#include "app/MensajesQt.h"
#include "app/PixelesEnteros.h"
#include "functions/func.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTest>

#include <cmath>

// Where the main window opens: centred in the work area, its title bar never above it; and both
// windows' controls and fonts on whole device pixels. On a 1920×1080 screen at ESCALA percent
// (150 % is a 14" or 15" laptop's default), with the offscreen platform's frame.
class PruebaColocacion : public QObject
{
    Q_OBJECT

private slots:
    void pantallaEscalada();
    void quedaEnElArea_data();
    void quedaEnElArea();
    void posicion_data();
    void posicion();
    void tamano_data();
    void tamano();
    void seAlcanzaTodo_data();
    void seAlcanzaTodo();
    void cajaConLineasEnteras();
    void letraDeLaVentana();
    void enPixelesEnteros_data();
    void enPixelesEnteros();
    void bordeInferiorDeLosBotones_data();
    void bordeInferiorDeLosBotones();
#if ESCALA % 100 != 0
    void otraPantalla();
#endif
};

namespace {

constexpr int anchoPantalla = 1920;
constexpr int altoPantalla = 1080;

// Device pixels as the program sees them, at the scale this test was built for.
int escalado(int pixeles)
{
    return pixeles * 100 / ESCALA;
}

// Logical pixels that make whole device pixels at this scale.
constexpr int paso = ESCALA == 125 ? 4 : ESCALA == 150 ? 2 : 1;

// Both windows as the program builds them, over the stand-ins.
struct Ventanas
{
    QWidget &deClase(const QString &clase)
    {
        return clase == principal.objectName() ? static_cast<QWidget &>(principal) : funciones;
    }

    ImpresoraFalsa impresora;
    MensajesGrabados mensajes;
    RelojFijo reloj;
    AbridorGrabado abridor;
    RegistroEnMemoria registro;
    DiarioGrabado diario;
    Traza traza{reloj, diario, {}};
    TfrmMenu principal{impresora, mensajes, reloj, abridor, registro, traza};
    TfFuncion &funciones = principal.fFuncion();
};

// Part of what a scroll area places at every resize: the area, its viewport and bars, and the
// widget it scrolls; not the controls on that widget.
bool deLaBarra(const QWidget &control, const QWidget &ventana)
{
    for (const QWidget *dentro = &control; dentro != &ventana; dentro = dentro->parentWidget()) {
        if (const auto *desplazamiento = qobject_cast<const QScrollArea *>(dentro))
            return desplazamiento->widget() == &control ||
                   !desplazamiento->widget()->isAncestorOf(&control);
    }
    return false;
}

// The window's own controls, not those of the windows it owns.
QList<QWidget *> propios(QWidget &ventana)
{
    QList<QWidget *> controles = ventana.findChildren<QWidget *>();
    controles.removeIf([&](const QWidget *control) {
        return control->window() != &ventana || deLaBarra(*control, ventana);
    });
    return controles;
}

QList<QWidget *> conLaVentana(QWidget &ventana)
{
    return QList<QWidget *>{&ventana} + propios(ventana);
}

// The window of that class shown as the program shows it, its controls fitted to the scale.
QWidget &muestraAjustada(Ventanas &ventanas, const QString &clase)
{
    ajustaAPixelesEnteros(ventanas.principal);
    QWidget &ventana = ventanas.deClase(clase);
    ventana.show();
    return ventana;
}

QRect enVentana(const QWidget &control)
{
    return {control.mapTo(control.window(), QPoint()), control.size()};
}

bool entero(qreal valor)
{
    return std::abs(valor - std::round(valor)) < 1e-6;
}

bool bordesEnteros(const QRect &rect, qreal razon)
{
    return entero(rect.left() * razon) && entero(rect.top() * razon) &&
           entero((rect.right() + 1) * razon) && entero((rect.bottom() + 1) * razon);
}

// Each corner at most half a step from where it was laid out, and no smaller.
bool cerca(const QRect &ajustado, const QRect &original)
{
    const QPoint movido = ajustado.topLeft() - original.topLeft();
    const QSize crecido = ajustado.size() - original.size();
    return qAbs(movido.x()) <= paso / 2 && qAbs(movido.y()) <= paso / 2 && crecido.width() >= 0 &&
           crecido.width() < paso && crecido.height() >= 0 && crecido.height() < paso;
}

// Where the control is in its window and the pixel size of its font.
QString lugarYLetra(const QWidget &control)
{
    const QRect lugar = enVentana(control);
    return QStringLiteral("(%1, %2) %3 × %4, %5 px")
        .arg(lugar.x())
        .arg(lugar.y())
        .arg(lugar.width())
        .arg(lugar.height())
        .arg(control.font().pixelSize());
}

// Alike to the eye; a border lost to the clip leaves the fill, dozens of levels lighter.
bool parecidos(QRgb uno, QRgb otro)
{
    return qAbs(qGray(uno) - qGray(otro)) <= 8;
}

// The first row, from fila on by sentido, whose colour is not the one at fila.
QRgb primerBorde(const QImage &imagen, int x, int fila, int sentido)
{
    const QRgb fondo = imagen.pixel(x, fila);
    while (imagen.pixel(x, fila) == fondo)
        fila += sentido;
    return imagen.pixel(x, fila);
}

} // namespace

void PruebaColocacion::pantallaEscalada()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(),
             QRect(0, 0, escalado(anchoPantalla), escalado(altoPantalla)));
}

void PruebaColocacion::quedaEnElArea_data()
{
    QTest::addColumn<QRect>("area");

    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("toda la pantalla") << pantalla;
    QTest::newRow("sobre la barra de tareas")
        << pantalla.adjusted(0, 0, 0, -escalado(altoBarraDeTareas));
    QTest::newRow("más baja que la ventana") << QRect(0, 0, pantalla.width(), 500);
    QTest::newRow("con la barra arriba, más baja") << QRect(0, 40, pantalla.width(), 460);
    // On the screen: the offscreen platform nudges a window left of its one screen back onto it.
    QTest::newRow("más estrecha y más baja") << QRect(30, 30, 500, 400);
}

// Inside the area, frame and all; as laid out and centred where the area holds it, and
// otherwise smaller than laid out, against no edge but the area's.
void PruebaColocacion::quedaEnElArea()
{
    QFETCH(QRect, area);
    VentanaDePrueba prueba;
    QWidget &ventana = prueba.ventana;

    colocaEnArea(ventana, area);
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));

    const QRect marco = ventana.frameGeometry();
    QVERIFY2(marco.height() > ventana.height(), "the platform gave the window no frame");
    QVERIFY2(area.contains(marco), qPrintable(QStringLiteral("%1, %2 %3 × %4")
                                                  .arg(marco.x())
                                                  .arg(marco.y())
                                                  .arg(marco.width())
                                                  .arg(marco.height())));
    QVERIFY(qAbs((marco.left() - area.left()) - (area.right() - marco.right())) <= 1);
    QVERIFY(qAbs((marco.top() - area.top()) - (area.bottom() - marco.bottom())) <= 1);
    const QSize laVentana(654, 684);
    const QSize marcoEntero = laVentana + (marco.size() - ventana.size());
    if (marcoEntero.width() <= area.width() && marcoEntero.height() <= area.height())
        QCOMPARE(ventana.size(), laVentana);
    else
        QVERIFY(ventana.width() < laVentana.width() || ventana.height() < laVentana.height());
    QCOMPARE(ventana.minimumSize(), ventana.maximumSize());
}

// The arithmetic alone, in any screen's coordinates, a screen left of or above the first included.
void PruebaColocacion::posicion_data()
{
    QTest::addColumn<QSize>("marco");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("esquina");
    const QSize ventana(658, 708);
    QTest::newRow("centrada") << ventana << QRect(0, 0, 1920, 1032) << QPoint(631, 162);
    QTest::newRow("impar: el píxel de más, abajo y a la derecha")
        << ventana << QRect(0, 0, 659, 709) << QPoint(0, 0);
    QTest::newRow("más alta que el área") << ventana << QRect(0, 0, 1280, 688) << QPoint(311, 0);
    QTest::newRow("pantalla a la izquierda, más estrecha")
        << ventana << QRect(-600, 30, 600, 500) << QPoint(-600, 30);
    QTest::newRow("pantalla arriba") << ventana << QRect(0, -1080, 1920, 1040) << QPoint(631, -914);
}

void PruebaColocacion::posicion()
{
    QFETCH(QSize, marco);
    QFETCH(QRect, area);
    QFETCH(QPoint, esquina);
    QCOMPARE(posicionEnArea(marco, area), esquina);
}

// The arithmetic of the size alone, with a frame as Windows draws one and a 16-pixel scroll bar.
void PruebaColocacion::tamano_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("tamano");
    QTest::newRow("cabe") << QRect(0, 0, 1920, 1032) << QSize(654, 684);
    QTest::newRow("cabe justa") << QRect(0, 0, 658, 716) << QSize(654, 684);
    QTest::newRow("más baja: la barra vertical al lado")
        << QRect(0, 0, 1280, 600) << QSize(670, 568);
    QTest::newRow("más baja y sin sitio para la barra") << QRect(0, 0, 660, 600) << QSize(656, 568);
    QTest::newRow("más estrecha: la barra horizontal debajo")
        << QRect(0, 0, 600, 1000) << QSize(596, 700);
}

void PruebaColocacion::tamano()
{
    QFETCH(QRect, area);
    QFETCH(QSize, tamano);
    QCOMPARE(tamanoEnArea(QSize(654, 684), QMargins(2, 30, 2, 2), area, 16), tamano);
}

void PruebaColocacion::seAlcanzaTodo_data()
{
    QTest::addColumn<QSize>("pantalla");
    // Windows 11's taskbar, 48 pixels at 100 % and as many more as the scale: 72 at 150 %.
    QTest::newRow("1920 × 1080") << QSize(1920, 1080);
    QTest::newRow("1366 × 768") << QSize(1366, 768);
}

// Placed as the program places it in the work area of a screen of that size at this scale: the
// window lies inside it, and every control that takes the focus comes into view when it does,
// by Tab or otherwise; the status bar, by scrolling to the bottom.
void PruebaColocacion::seAlcanzaTodo()
{
    QFETCH(QSize, pantalla);
    const QRect area(0, 0, escalado(pantalla.width()),
                     escalado(pantalla.height()) - altoBarraDeTareas);
    Ventanas ventanas;
    TfrmMenu &ventana = ventanas.principal;
    ajustaAPixelesEnteros(ventana);
    colocaEnArea(ventana, area);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    QVERIFY(area.contains(ventana.frameGeometry()));
    auto &desplazamiento = *ventana.findChild<QScrollArea *>();
    QCOMPARE(botonQueNoSeVe(ventana, desplazamiento), QString());
    for (int paso = 0; paso < 12; ++paso) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(seVe(*QApplication::focusWidget(), desplazamiento),
                 qPrintable(QApplication::focusWidget()->objectName()));
    }
    QVERIFY(barraSeVeAlFondo(ventana, desplazamiento));
    const bool cabe = ventana.size() == QSize(654, 684);
    QCOMPARE(desplazamiento.verticalScrollBar()->isVisible(), !cabe);
}

// The closing box after an identity that cannot be read back, on this screen at this scale:
// its long first line wraps, the button's name on one line, and the step list is as it was.
void PruebaColocacion::cajaConLineasEnteras()
{
    const QString paso =
        QStringLiteral("RUC, DV y clave").leftJustified(38) + "código 0: Error de comunicación !";
    RespondedorModal operador;
    DetalleMostrado mostrado;
    operador.alVer = miraDetalle(mostrado);

    MensajesQt().muestraConDetalle(
        QStringLiteral("Proceso finalizado"),
        {{QStringLiteral("No se pudo confirmar si la impresora guardó el RUC. Revise la conexión "
                         "y presione «Fiscalizar Equipo» de nuevo, sin presionar «Actualizar»: "
                         "si la impresora guarda este RUC, el programa ofrece completar la "
                         "programación."),
          true},
         {},
         {paso}},
        QStringLiteral("Información"), Mensajes::Botones::Aceptar, Mensajes::Icono::Ninguno);

    QVERIFY2(mostrado.entero, qPrintable(mostrado.porque));
    QCOMPARE(mostrado.lineas.filter(QStringLiteral("«Fiscalizar Equipo»")).size(), 1);
    QCOMPARE(mostrado.lineas.last(), paso);
}

// What the labels and buttons are drawn in at this scale: on Windows the TrueType face, since
// "MS Sans Serif" is there a bitmap font of a few sizes.
void PruebaColocacion::letraDeLaVentana()
{
#ifdef Q_OS_WIN
    const QString familia = QStringLiteral("Microsoft Sans Serif");
#else
    const QString familia = QStringLiteral("MS Sans Serif");
#endif
    VentanaDePrueba prueba;
    QVERIFY(QTest::qWaitForWindowExposed(&prueba.ventana));
    for (const QWidget *control : prueba.ventana.findChildren<QWidget *>()) {
        if (qobject_cast<const QLabel *>(control) || qobject_cast<const QAbstractButton *>(control))
            QVERIFY2(control->font().family() == familia, qPrintable(control->objectName()));
    }
}

void PruebaColocacion::enPixelesEnteros_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::newRow("principal") << QStringLiteral("TfrmMenu");
    QTest::newRow("funciones") << QStringLiteral("TfFuncion");
}

// Edges and fonts on whole device pixels. A style rounds a control's drawing by its size and its
// clip by its edges, and between the two the bottom border row is lost; glyphs drawn at a whole
// size but spaced by fractional advances read "O tras Funciones". At 100 % nothing changes.
void PruebaColocacion::enPixelesEnteros()
{
    QFETCH(QString, ventana);
    Ventanas sinMostrar;
    Ventanas mostradas;
    QWidget &mostrada = muestraAjustada(mostradas, ventana);
    QVERIFY(QTest::qWaitForWindowExposed(&mostrada));

    const qreal razon = mostrada.devicePixelRatio();
    const QList<QWidget *> ajustados = conLaVentana(mostrada);
    const QList<QWidget *> originales = conLaVentana(sinMostrar.deClase(ventana));
    QCOMPARE(ajustados.size(), originales.size());
    for (qsizetype i = 0; i < ajustados.size(); ++i) {
        const QWidget &ajustado = *ajustados[i];
        const QWidget &original = *originales[i];
        const QString cambio = ajustado.objectName() + QStringLiteral(": ") +
                               lugarYLetra(ajustado) + QStringLiteral(" en lugar de ") +
                               lugarYLetra(original);
        // The window keeps the size it is laid out with.
        if (!ajustado.isWindow()) {
            QVERIFY2(bordesEnteros(enVentana(ajustado), razon) &&
                         cerca(enVentana(ajustado), enVentana(original)),
                     qPrintable(cambio));
        }
        // A font halfway between two whole device sizes keeps its own.
        const int letra = ajustado.font().pixelSize();
        const int letraOriginal = original.font().pixelSize();
        const bool aMitad = 2 * (letraOriginal % paso) == paso;
        QVERIFY2(aMitad ? letra == letraOriginal
                        : entero(letra * razon) && qAbs(letra - letraOriginal) <= paso / 2,
                 qPrintable(cambio));
    }
}

void PruebaColocacion::bordeInferiorDeLosBotones_data()
{
    QTest::addColumn<QString>("boton");
    QTest::newRow("Otras Funciones") << QStringLiteral("Button5");
    QTest::newRow("Korvfi32.ini") << QStringLiteral("Button7");
    QTest::newRow("Fiscalizar Equipo, en gris") << QStringLiteral("fiscaok");
}

// Read from the window's pixels, in a column clear of the caption: the row under the button is
// drawn in the colour of the row over it.
void PruebaColocacion::bordeInferiorDeLosBotones()
{
    QFETCH(QString, boton);
    Ventanas ventanas;
    QWidget &ventana = muestraAjustada(ventanas, QStringLiteral("TfrmMenu"));
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));

    const QImage imagen = ventana.grab().toImage();
    const qreal razon = imagen.devicePixelRatio();
    const QRect lugar = enVentana(*ventana.findChild<QWidget *>(boton));
    const int columna = qRound((lugar.left() + 6) * razon);
    const QRgb superior = primerBorde(imagen, columna, qFloor(lugar.top() * razon) - 3, 1);
    const QRgb inferior = primerBorde(imagen, columna, qCeil((lugar.bottom() + 1) * razon) + 2, -1);
    QVERIFY2(parecidos(inferior, superior),
             qPrintable(QStringLiteral("%1 abajo, %2 arriba")
                            .arg(QColor(inferior).name(), QColor(superior).name())));
}

#if ESCALA % 100 != 0
QStringList disposicion(QWidget &ventana)
{
    QStringList lineas;
    for (const QWidget *control : conLaVentana(ventana))
        lineas << control->objectName() + QLatin1Char(' ') + lugarYLetra(*control);
    return lineas;
}

// On a monitor at 100 % as laid out, and fitted again on coming back.
void PruebaColocacion::otraPantalla()
{
    Ventanas sinMostrar;
    Ventanas mostradas;
    QWidget &ventana = muestraAjustada(mostradas, QStringLiteral("TfrmMenu"));
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    const QStringList ajustada = disposicion(ventana);
    QVERIFY(ajustada != disposicion(sinMostrar.principal));
    QScreen *const portatil = ventana.screen();

    ventana.windowHandle()->setScreen(QGuiApplication::screens().at(1));
    QCOMPARE(ventana.devicePixelRatio(), 1.0);
    QCOMPARE(disposicion(ventana), disposicion(sinMostrar.principal));
    ventana.windowHandle()->setScreen(portatil);
    QCOMPARE(disposicion(ventana), ajustada);
}
#endif

int main(int argc, char *argv[])
{
    // One 1920×1080 screen at ESCALA percent, set before the application reads them. Above 100 %,
    // a monitor at 100 % well away from it; not one of a higher ratio, as styles draw their
    // pixmaps at the highest ratio of all screens.
    QTemporaryFile configuracion(QStringLiteral("pantallas-XXXXXX.json"));
    if (!configuracion.open())
        return 2;
    auto pantalla = [](const char *nombre, int y, qreal razon) {
        return QStringLiteral(R"({"name": "%1", "x": 0, "y": %2, "width": %3, "height": %4,
                                  "dpr": %5})")
            .arg(QLatin1String(nombre))
            .arg(y)
            .arg(anchoPantalla)
            .arg(altoPantalla)
            .arg(QString::number(razon, 'g', 17));
    };
    QStringList pantallas = {pantalla("portatil", 0, 1)};
    if (ESCALA > 100)
        pantallas << pantalla("sobremesa", 2 * altoPantalla, 100.0 / ESCALA);
    configuracion.write(
        QStringLiteral(R"({"screens": [%1]})").arg(pantallas.join(QLatin1Char(','))).toUtf8());
    configuracion.close();
    // Relative: the platform's arguments are split at colons, as a drive letter has.
    const QString ruta = QDir::current().relativeFilePath(configuracion.fileName());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + ruta.toUtf8());
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ESCALA / 100.0));
    QApplication aplicacion(argc, argv);
    PruebaColocacion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_colocacion.moc"
