#include "VentanaDePrueba.h"
#include "app/CampoTexto.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

// The main window as the operator first sees it.
class PruebaMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ventana();
    void controles_data();
    void controles();
    void limitesDeEscritura_data();
    void limitesDeEscritura();
    void soloFiscalizarEmpiezaGris();
    void ajustesOcultos();
    void logosDecodificados();
    void camposDeLetraFija();
    void ordenDelFoco();
    void sugerenciaDeLaDireccion();
    void cadaCampoLlegaASuArgumento();

private:
    // Shorthand for the lookup in prueba_; valid only between init() and cleanup().
    template <typename Control> Control *control(const char *nombre)
    {
        return prueba_->control<Control>(nombre);
    }

    // Owns the window. ventana_ is a plain pointer into it, which dangles after cleanup() until
    // the next init() sets it again.
    std::unique_ptr<VentanaDePrueba> prueba_;
    TfrmMenu *ventana_ = nullptr;
};

void PruebaMenu::init()
{
    prueba_ = std::make_unique<VentanaDePrueba>();
    ventana_ = &prueba_->ventana;
    // Waits for the window to be active, because focusWidget() and typed keys depend on it;
    // ordenDelFoco() reads the focus straight away.
    QVERIFY(QTest::qWaitForWindowActive(ventana_));
}

void PruebaMenu::cleanup()
{
    prueba_.reset();
}

void PruebaMenu::ventana()
{
    QCOMPARE(ventana_->windowTitle(), QStringLiteral("Fiscalizador de impresoras Korvelan"));
    QCOMPARE(ventana_->size(), QSize(654, 684));
    // Equal minimum and maximum sizes mean that the operator cannot resize the window, which the
    // fixed positions in controles_data() rely on.
    QCOMPARE(ventana_->minimumSize(), ventana_->maximumSize());
    const Qt::WindowFlags banderas = ventana_->windowFlags();
    QVERIFY(banderas.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(banderas.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!banderas.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!banderas.testFlag(Qt::WindowMaximizeButtonHint));
    // value(0) gives an invalid size when the icon has none, so a missing icon fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(ventana_->windowIcon().availableSizes().value(0), QSize(48, 48));
    QCOMPARE(ventana_->backgroundRole(), QPalette::Light);
    QVERIFY(ventana_->autoFillBackground());
    QCOMPARE(ventana_->font().pixelSize(), 11);
    QVERIFY(prueba_->impresora.llamadas.isEmpty()); // the printer is read only on "Actualizar"
}

void PruebaMenu::controles_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QRect>("geometria");
    QTest::addColumn<QString>("padre");

    const QString grupo = QStringLiteral("GroupBox5");
    // The client area, which the window scrolls where the screen cannot hold it.
    const QString cliente = QStringLiteral("Cliente");
    auto fila = [](const char *nombre, const char *texto, QRect geometria, const QString &padre) {
        QTest::newRow(nombre) << QString::fromLatin1(nombre) << QString::fromUtf8(texto)
                              << geometria << padre;
    };
    fila("Image2", "", {49, 23, 122, 79}, cliente);
    fila("Image1", "", {496, 23, 122, 79}, cliente);
    fila("GroupBox5", "", {28, 110, 598, 472}, cliente);
    fila("Edit4", "KV-6100 RSTG", {132, 30, 167, 24}, grupo);
    fila("Button6", "&Actualizar", {317, 27, 92, 31}, grupo);
    fila("txtserial", "", {132, 64, 167, 24}, grupo);
    fila("txtclave", "", {132, 139, 385, 24}, grupo);
    fila("txtruc", "", {132, 172, 385, 24}, grupo);
    fila("txtdv", "", {132, 207, 41, 24}, grupo);
    fila("txtnombre", "", {132, 269, 399, 24}, grupo);
    fila("Button2", "  &Centrar     texto", {531, 290, 65, 50}, grupo);
    fila("txtdir", "", {132, 304, 399, 24}, grupo);
    fila("txttel", "", {132, 342, 399, 24}, grupo);
    fila("txtdir2", "", {132, 372, 399, 24}, grupo);
    fila("cierrea", "Cierre Z automatico:", {16, 438, 155, 21}, grupo);
    fila("Label29", "Límite de horas:", {186, 439, 94, 16}, grupo);
    fila("limi", "05", {295, 436, 31, 22}, grupo);
    fila("Button7", "&Korvfi32.ini", {28, 610, 93, 31}, cliente);
    fila("fiscaok", "&Fiscalizar Equipo", {292, 610, 151, 31}, cliente);
    fila("Button5", "&Otras Funciones", {510, 610, 116, 31}, cliente);
    fila("StatusBar1", "", {0, 665, 654, 19}, cliente);
    fila("Label24", "Modelo:", {4, 33, 125, 16}, grupo);
    fila("Label25", "Serial:", {4, 68, 125, 16}, grupo);
    fila("Label23", "Clave:", {4, 143, 125, 16}, grupo);
    fila("Label21", "RUC:", {4, 176, 125, 16}, grupo);
    fila("Label22", "DV:", {4, 210, 125, 16}, grupo);
    fila("Label20", "Razón social:", {4, 273, 125, 16}, grupo);
    fila("Label1", "Dirección fiscal: ", {4, 308, 125, 16}, grupo);
    fila("Label28", "Teléfonos:", {4, 346, 125, 16}, grupo);
    fila("Label30", "Información opcional:", {4, 376, 125, 16}, grupo);
}

void PruebaMenu::controles()
{
    QFETCH(QString, nombre);
    QFETCH(QString, texto);
    QFETCH(QRect, geometria);
    QFETCH(QString, padre);
    auto *widget = ventana_->findChild<QWidget *>(nombre);
    QVERIFY(widget);
    // The geometry is checked for hidden controls as well, since cierrea, limi and Label29 are in
    // the table but not on screen.
    QCOMPARE(widget->geometry(), geometria);
    QCOMPARE(widget->parentWidget()->objectName(), padre);
    // Stays empty for a widget of none of the kinds below, such as the status bar, and for the
    // logos, whose labels hold a picture and no text. Their rows expect an empty caption.
    QString mostrado;
    if (auto *etiqueta = qobject_cast<QLabel *>(widget))
        mostrado = etiqueta->text();
    else if (auto *boton = qobject_cast<QAbstractButton *>(widget))
        mostrado = boton->text();
    else if (auto *campo = qobject_cast<QLineEdit *>(widget))
        mostrado = campo->text();
    else if (auto *numero = qobject_cast<QAbstractSpinBox *>(widget))
        mostrado = numero->text();
    else if (auto *grupoCaja = qobject_cast<QGroupBox *>(widget))
        mostrado = grupoCaja->title();
    QCOMPARE(mostrado, texto);
}

void PruebaMenu::limitesDeEscritura_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("limite");
    QTest::newRow("Edit4") << "Edit4" << 44;
    QTest::newRow("txtserial") << "txtserial" << 13;
    QTest::newRow("txtclave") << "txtclave" << 20;
    QTest::newRow("txtruc") << "txtruc" << 25;
    QTest::newRow("txtdv") << "txtdv" << 2;
    for (const char *cabecera : {"txtnombre", "txtdir", "txttel", "txtdir2"})
        QTest::newRow(cabecera) << cabecera << ImpresoraFiscal::anchoLinea;
}

void PruebaMenu::limitesDeEscritura()
{
    QFETCH(QString, nombre);
    QFETCH(int, limite);
    auto *campo = ventana_->findChild<CampoTexto *>(nombre);
    QVERIFY(campo);
    // Checked before the early return, so a greyed field has its limit tested too.
    QCOMPARE(campo->limite(), limite);
    // A disabled widget takes no keys, so Edit4 and txtserial stop here.
    if (!campo->isEnabled())
        return;
    campo->setFocus();
    // Types five characters more than fit: txtdv, with limit 2, gets seven and must keep "77".
    QTest::keyClicks(campo, QString(limite + 5, QLatin1Char('7')));
    QCOMPARE(campo->text(), QString(limite, QLatin1Char('7')));
}

void PruebaMenu::soloFiscalizarEmpiezaGris()
{
    // The one button that starts disabled; the four in the loop below must be usable at once.
    QVERIFY(!control<QPushButton>("fiscaok")->isEnabled());
    for (const char *boton : {"Button6", "Button2", "Button7", "Button5"})
        QVERIFY2(control<QPushButton>(boton)->isEnabled(), boton);
    QVERIFY(!control<QLineEdit>("Edit4")->isEnabled());
    QVERIFY(!control<QLineEdit>("txtserial")->isEnabled());
    for (const char *campo :
         {"txtclave", "txtruc", "txtdv", "txtnombre", "txtdir", "txttel", "txtdir2"})
        QVERIFY2(control<QLineEdit>(campo)->isEnabled(), campo);

    // Pressing the greyed button must have no effect at all: no message box and no call to the
    // printer.
    prueba_->pulsa("fiscaok");
    QVERIFY(prueba_->mensajes.cajas.isEmpty());
    QVERIFY(prueba_->impresora.llamadas.isEmpty());
}

void PruebaMenu::ajustesOcultos()
{
    auto *cierrea = control<QCheckBox>("cierrea");
    auto *limi = control<QAbstractSpinBox>("limi");
    auto *etiqueta = control<QLabel>("Label29");
    QVERIFY(!cierrea->isVisible());
    QVERIFY(!cierrea->isEnabled());
    QVERIFY(!cierrea->isChecked());
    QCOMPARE(cierrea->layoutDirection(), Qt::RightToLeft); // caption left of the box
    QVERIFY(!limi->isVisible());
    QVERIFY(!limi->isEnabled());
    QVERIFY(!limi->hasFrame());
    QCOMPARE(limi->buttonSymbols(), QAbstractSpinBox::NoButtons);
    // maximum and value are read by property name because QAbstractSpinBox has no such methods. A
    // missing property would read as 0 and fail both checks. The value is 5, while the text shown
    // is "05".
    QCOMPARE(limi->property("maximum").toInt(), 22);
    QCOMPARE(limi->property("value").toInt(), 5);
    QVERIFY(!etiqueta->isVisible());
    QVERIFY(!etiqueta->isEnabled());
}

void PruebaMenu::logosDecodificados()
{
    for (const char *nombre : {"Image2", "Image1"}) {
        auto *imagen = control<QLabel>(nombre);
        const QPixmap logo = imagen->pixmap();
        QVERIFY2(!logo.isNull(), nombre);
        // Decoded, not a blank of the right size: not every pixel is the first one's colour.
        QImage llano(logo.size(), QImage::Format_ARGB32);
        // A flat image in the colour of the first pixel, with the logo's own size.
        llano.fill(logo.toImage().pixelColor(0, 0));
        // The logo is converted to the flat image's format first, because QImage treats images of
        // different formats as unequal, and the check would then pass even for a blank picture.
        QVERIFY2(logo.toImage().convertToFormat(QImage::Format_ARGB32) != llano, nombre);
        QVERIFY(imagen->hasScaledContents());
        QCOMPARE(imagen->alignment(), Qt::AlignCenter);
    }
    // The two logos must differ, so loading the same picture into both labels fails.
    QVERIFY(control<QLabel>("Image2")->pixmap().toImage() !=
            control<QLabel>("Image1")->pixmap().toImage());
}

void PruebaMenu::camposDeLetraFija()
{
    for (QLineEdit *campo : ventana_->findChildren<QLineEdit *>()) {
        // A spin box has a line edit inside it, which findChildren also returns; it is not one of
        // the fields held to this font.
        if (qobject_cast<QAbstractSpinBox *>(campo->parentWidget()))
            continue;
        const QFontMetrics medidas(campo->font());
        // In a fixed pitch font the narrow i and the wide W advance by the same width. A
        // proportional font fails here.
        QVERIFY2(medidas.horizontalAdvance(QLatin1Char('i')) ==
                     medidas.horizontalAdvance(QLatin1Char('W')),
                 qPrintable(campo->objectName()));
        QCOMPARE(campo->font().pixelSize(), 13);
    }
}

void PruebaMenu::ordenDelFoco()
{
    // Button7 takes the focus first while "Fiscalizar Equipo" is greyed.
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Button7"));
    // Eleven stops that end at Button7, where the focus began, so the list is one full round. The
    // disabled fiscaok, Edit4 and txtserial are skipped. The order is not that of the screen:
    // Button2 and Button6 come between txttel and txtdir2.
    const QStringList esperado = {"txtclave", "txtruc",  "txtdv",   "txtnombre", "txtdir", "txttel",
                                  "Button2",  "Button6", "txtdir2", "Button5",   "Button7"};
    QStringList recorrido;
    for (int paso = 0; paso < esperado.size(); ++paso) {
        // Each Tab goes to whichever widget has the focus at that moment, so one wrong step shows
        // in the names that follow it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        recorrido << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(recorrido, esperado);
}

void PruebaMenu::sugerenciaDeLaDireccion()
{
    const QString sugerencia =
        QStringLiteral("Esta es la dirección fiscal que esta registrada en la DGI");
    // The label and its field carry the same hint, so it appears over either one.
    QCOMPARE(control<QLabel>("Label1")->toolTip(), sugerencia);
    QCOMPARE(control<QLineEdit>("txtdir")->toolTip(), sugerencia);
    QVERIFY(!control<QStatusBar>("StatusBar1")->isSizeGripEnabled());
    QVERIFY(control<QStatusBar>("StatusBar1")->currentMessage().isEmpty());
}

// Each field's text reaches the argument of its own.
void PruebaMenu::cadaCampoLlegaASuArgumento()
{
    ImpresoraFalsa &impresora = prueba_->impresora;
    impresora.respuestas[QStringLiteral("Korvelan_FI_NumeroSerieMFD")] = "S1";
    prueba_->reloj.instantes = {QDateTime(QDate(2026, 3, 2), QTime(9, 30))};
    prueba_->pulsa("Button6");
    for (const auto &[nombre, texto] : {std::pair{"txtruc", "8-442-445"},
                                        {"txtdv", "12"},
                                        {"txtclave", "CLAVE"},
                                        {"txtnombre", "NOMBRE"},
                                        {"txtdir", "DIRECCION"},
                                        {"txttel", "TELEFONOS"},
                                        {"txtdir2", "OPCIONAL"}})
        control<CampoTexto>(nombre)->setText(QString::fromLatin1(texto));

    prueba_->pulsa("fiscaok");

    QHash<QString, QList<QByteArray>> argumentos;
    for (const ImpresoraFalsa::Llamada &llamada : impresora.llamadas)
        argumentos.insert(llamada.funcion, llamada.argumentos);
    QCOMPARE(argumentos.value(QStringLiteral("Korvelan_FI_RUCDV")),
             QList<QByteArray>({"8-442-445", "12", "CLAVE"}));
    QCOMPARE(argumentos.value(QStringLiteral("Korvelan_FI_ProgramaClicheMFD")),
             QList<QByteArray>({"NOMBRE\nDIRECCION\nTELEFONOS\nOPCIONAL\n"}));
}

QTEST_MAIN(PruebaMenu)
#include "tst_menu.moc"
