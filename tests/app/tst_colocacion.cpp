#include "VentanaDePrueba.h"
#include "app/Colocacion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>

// Where the main window opens: centred in the work area, its title bar never above it. On a
// 1920×1080 screen at ESCALA percent (150 % is a 14" or 15" laptop's default), with the offscreen
// platform's frame.
class PruebaColocacion : public QObject
{
    Q_OBJECT

private slots:
    void pantallaEscalada();
    void quedaEnElArea_data();
    void quedaEnElArea();
    void posicion_data();
    void posicion();
    void letraDeLaVentana();
};

namespace {

constexpr int anchoPantalla = 1920;
constexpr int altoPantalla = 1080;
constexpr int altoBarraDeTareas = 48;

// Device pixels as the program sees them, at the scale this test was built for.
int escalado(int pixeles)
{
    return pixeles * 100 / ESCALA;
}

// On the area's edge, not before it; a pixel in, as 150 % rounds the frame's two pixels.
bool enElBorde(int lado, int borde)
{
    return lado >= borde && lado - borde <= 1;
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

    QTest::newRow("toda la pantalla") << QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("sobre la barra de tareas")
        << QRect(0, 0, escalado(anchoPantalla), escalado(altoPantalla - altoBarraDeTareas));
    QTest::newRow("más baja que la ventana") << QRect(0, 0, 1280, 600);
    QTest::newRow("otra pantalla, más baja y con la barra arriba") << QRect(1280, 40, 1280, 560);
    // On the screen: the offscreen platform nudges a window left of its one screen back onto it.
    QTest::newRow("más estrecha y más baja") << QRect(100, 30, 600, 500);
}

void PruebaColocacion::quedaEnElArea()
{
    QFETCH(QRect, area);
    VentanaDePrueba prueba;
    QWidget &ventana = prueba.ventana;

    colocaEnArea(ventana, area);
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));

    const QRect marco = ventana.frameGeometry();
    QVERIFY2(marco.height() > ventana.height(), "the platform gave the window no frame");
    if (marco.width() <= area.width()) {
        QVERIFY(area.contains(QRect(marco.left(), area.top(), marco.width(), 1)));
        QVERIFY(qAbs((marco.left() - area.left()) - (area.right() - marco.right())) <= 1);
    } else {
        QVERIFY2(enElBorde(marco.left(), area.left()),
                 qPrintable(QStringLiteral("%1 %2").arg(marco.left()).arg(area.left())));
    }
    if (marco.height() <= area.height()) {
        QVERIFY(area.contains(marco));
        QVERIFY(qAbs((marco.top() - area.top()) - (area.bottom() - marco.bottom())) <= 1);
    } else {
        QVERIFY(enElBorde(marco.top(), area.top()));
    }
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

int main(int argc, char *argv[])
{
    // One 1920×1080 screen at ESCALA percent, set before the application reads them.
    QTemporaryFile configuracion(QStringLiteral("pantallas-XXXXXX.json"));
    if (!configuracion.open())
        return 2;
    configuracion.write(QStringLiteral(R"({"screens": [{"name": "portatil", "x": 0, "y": 0,
                                                       "width": %1, "height": %2}]})")
                            .arg(anchoPantalla)
                            .arg(altoPantalla)
                            .toUtf8());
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
