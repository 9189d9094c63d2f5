#include "VentanaDePrueba.h"
#include "app/Colocacion.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>

// Where the main window opens: centred in the work area, its title bar never above it. On a
// 1920×1080 screen at 150 %, as a 14" or 15" laptop's, with the offscreen platform's frame.
class PruebaColocacion : public QObject
{
    Q_OBJECT

private slots:
    void pantallaEscalada();
    void quedaEnElArea_data();
    void quedaEnElArea();
};

namespace {

// On the area's edge, not before it; a pixel in, as 150 % rounds the frame's two pixels.
bool enElBorde(int lado, int borde)
{
    return lado >= borde && lado - borde <= 1;
}

} // namespace

void PruebaColocacion::pantallaEscalada()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1280, 720));
}

void PruebaColocacion::quedaEnElArea_data()
{
    QTest::addColumn<QRect>("area");

    QTest::newRow("toda la pantalla") << QGuiApplication::primaryScreen()->availableGeometry();
    // A 48-pixel taskbar leaves 1032 of the 1080 pixels, 688 at 150 %.
    QTest::newRow("sobre la barra de tareas") << QRect(0, 0, 1280, 688);
    QTest::newRow("más baja que la ventana") << QRect(0, 0, 1280, 600);
    QTest::newRow("otra pantalla, más baja y con la barra arriba") << QRect(1280, 40, 1280, 560);
    QTest::newRow("más estrecha y más baja") << QRect(-600, 30, 600, 500);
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
        QVERIFY(enElBorde(marco.left(), area.left()));
    }
    if (marco.height() <= area.height()) {
        QVERIFY(area.contains(marco));
        QVERIFY(qAbs((marco.top() - area.top()) - (area.bottom() - marco.bottom())) <= 1);
    } else {
        QVERIFY(enElBorde(marco.top(), area.top()));
    }
}

int main(int argc, char *argv[])
{
    // One 1920×1080 screen at 150 %, set before the application reads them.
    QTemporaryFile configuracion(QStringLiteral("pantallas-XXXXXX.json"));
    if (!configuracion.open())
        return 2;
    configuracion.write(R"({"screens": [{"name": "portatil", "x": 0, "y": 0,
                                          "width": 1920, "height": 1080}]})");
    configuracion.close();
    // Relative: the platform's arguments are split at colons, as a drive letter has.
    const QString ruta = QDir::current().relativeFilePath(configuracion.fileName());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + ruta.toUtf8());
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication aplicacion(argc, argv);
    PruebaColocacion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_colocacion.moc"
