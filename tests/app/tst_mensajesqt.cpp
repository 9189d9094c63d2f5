#include "AvanceGrabado.h"
#include "DetalleMostrado.h"
#include "DialogoGrabado.h"
#include "RedactorGrabado.h"
#include "RegistroEnMemoria.h"
#include "RespondedorModal.h"
#include "VentanaDePrueba.h"
#include "app/Estilo.h"
#include "app/MensajesQt.h"
#include "app/TraduccionQt.h"
#include "fiscalization/ArgumentosFiscalizacion.h"
#include "fiscalization/CentraTexto.h"
#include "fiscalization/Fiscalizacion.h"
#include "fiscalization/VistaPrevia.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

// These declarations let the enums travel as columns of a test table, put in by addColumn and read
// back by QFETCH. They stand at global scope because the macro cannot be used inside a namespace.
Q_DECLARE_METATYPE(Mensajes::Botones)
Q_DECLARE_METATYPE(Mensajes::Icono)
Q_DECLARE_METATYPE(Mensajes::Respuesta)

// The real message boxes: Spanish buttons, icons, and what Esc and the close box answer.
class PruebaMensajesQt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void respuestas_data();
    void respuestas();
    void iconos_data();
    void iconos();
    void detalleEnLetraFijaBajoElTexto();
    void vistaPreviaCabeEnLaVentana();
    void lineasLargasEnterasYSinCortarColumnas();
    void cierreSinConfirmarElRuc();
    void avisoDelDvEnColorDeAlerta_data();
    void avisoDelDvEnColorDeAlerta();
    void copiaLoQueMuestra_data();
    void copiaLoQueMuestra();
    void copiaLaSeleccionDelRaton_data();
    void copiaLaSeleccionDelRaton();
    void teclaSostenidaNoResponde_data();
    void teclaSostenidaNoResponde();
    void informeEnLosDetalles();
    void guardaElInforme_data();
    void guardaElInforme();
    void documentoSeGuardaSinCerrar_data();
    void documentoSeGuardaSinCerrar();
};

namespace {

// One line of text as drawn: where its ink ends on the right, and its darkest colour.
struct Tinta
{
    // No ink yet: x counts from 0, so the first inked pixel raises this through qMax.
    int derecha = -1;
    QColor color;
};

// The lines of ink in an image, top to bottom, told apart by the blank rows between them.
QList<Tinta> tintaPorLinea(const QImage &imagen)
{
    // The top left pixel is taken as the background, so the image needs a margin there: ink in
    // that corner would turn the sense of the whole scan around.
    const QRgb fondo = imagen.pixel(0, 0);
    QList<Tinta> lineas;
    // Whether the row above had ink. It carries over from row to row, so a letter many rows tall
    // stays one line.
    bool enLinea = false;
    for (int y = 0; y < imagen.height(); ++y) {
        bool hayTinta = false;
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor pixel = imagen.pixelColor(x, y);
            if (imagen.pixel(x, y) == fondo)
                continue;
            // A new line starts at the first inked pixel of a row that follows a blank one. With
            // ink in rows 3 to 9 and 14 to 20 this runs at rows 3 and 14 and gives two entries.
            // Two lines of text whose ink touches would count as one.
            if (!hayTinta && !enLinea)
                lineas.append(Tinta());
            hayTinta = true;
            Tinta &tinta = lineas.last();
            tinta.derecha = qMax(tinta.derecha, x);
            // The darkest pixel stands for the line's colour, since on a light background
            // antialiased edges are paler than the stroke itself. A default QColor is invalid, so
            // the first pixel is taken as it comes.
            if (!tinta.color.isValid() || pixel.lightness() < tinta.color.lightness())
                tinta.color = pixel;
        }
        // Set only after the whole row is scanned: one blank row ends the line, while gaps between
        // letters in a row do not.
        enLinea = hayTinta;
    }
    return lineas;
}

// The box's text and detail as laid out, and the detail as drawn.
struct CajaVista
{
    QRect texto;
    QRect detalle;
    QImage imagenDetalle;
    int ancho = 0;
};

// How far a colour is from grey, and so from the text's own colour and its antialiased edges.
int viveza(const QColor &color)
{
    // Saturation scaled by brightness, from 0 to 255. Grey has saturation 0 and gives 0;
    // saturation 255 at value 128 gives 128. Saturation alone would rate a nearly black pixel with
    // a slight tint as vivid.
    return color.hsvSaturation() * color.value() / 255;
}

// In the alert colour's hue and at least half as vivid, whatever the antialiasing left.
bool deAlerta(const QColor &tinta)
{
    // Hue is an angle in degrees, so the shorter way round counts: hues 350 and 10 give giro 340,
    // and 360 - 340 = 20 is within the 30 allowed. Doubling the ink's vividness tests for half the
    // alert colour's without losing a fraction to integer division.
    const int giro = qAbs(tinta.hsvHue() - colorAlerta().hsvHue());
    return viveza(tinta) * 2 >= viveza(colorAlerta()) && qMin(giro, 360 - giro) <= 30;
}

// Builds the callback that measures the box while it is open. It holds vista by reference, so
// vista must still exist when the box is shown.
std::function<void(QMessageBox &)> mira(CajaVista &vista)
{
    return [&vista](QMessageBox &caja) {
        vista.ancho = caja.width();
        // The labels are told apart by their content, so a test must give a text and a detail that
        // differ; were they equal, both rectangles would come from the same label.
        for (QLabel *etiqueta : caja.findChildren<QLabel *>()) {
            if (etiqueta->text() == caja.text())
                vista.texto = etiqueta->geometry();
            if (etiqueta->text() == caja.informativeText()) {
                vista.detalle = etiqueta->geometry();
                // The label is drawn into an image of its own, so the x positions found in it
                // count from the label's left edge, not the box's.
                vista.imagenDetalle = etiqueta->grab().toImage();
            }
        }
    };
}

} // namespace

// As main.cpp does: the details button's text is Qt's own, translated.
void PruebaMensajesQt::initTestCase()
{
    instalaTraduccionQt();
}

void PruebaMensajesQt::respuestas_data()
{
    QTest::addColumn<Mensajes::Botones>("botones");
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QStringList>("textosBotones");
    QTest::addColumn<Mensajes::Respuesta>("respuesta");
    const auto aceptar = Mensajes::Respuesta::Aceptar;
    const auto cancelar = Mensajes::Respuesta::Cancelar;
    const auto solo = Mensajes::Botones::Aceptar;
    const auto ambos = Mensajes::Botones::AceptarCancelar;
    // Expected captions are in alphabetical order, because respuestas() sorts the ones it saw
    // before comparing.
    const QStringList uno = {"Aceptar"};
    const QStringList dos = {"Aceptar", "Cancelar"};
    QTest::newRow("Aceptar") << solo << "Aceptar" << uno << aceptar;
    // With a single button Esc has nothing to cancel and gives the same answer as Aceptar; with
    // two buttons, Esc and closing the box both count as Cancelar.
    QTest::newRow("Esc con solo Aceptar") << solo << "<Esc>" << uno << aceptar;
    QTest::newRow("Aceptar de dos") << ambos << "Aceptar" << dos << aceptar;
    QTest::newRow("Cancelar") << ambos << "Cancelar" << dos << cancelar;
    QTest::newRow("Esc cancela") << ambos << "<Esc>" << dos << cancelar;
    QTest::newRow("cerrar cancela") << ambos << "<Cerrar>" << dos << cancelar;
}

void PruebaMensajesQt::respuestas()
{
    QFETCH(Mensajes::Botones, botones);
    QFETCH(QString, accion);
    QFETCH(QStringList, textosBotones);
    QFETCH(Mensajes::Respuesta, respuesta);
    RespondedorModal operador;
    // A script of one step. The check below that exactly one box was recorded shows that this step
    // answered it and no second box followed.
    operador.guion = {accion};
    MensajesQt mensajes;

    const auto obtenida =
        mensajes.muestra(QStringLiteral("¿Seguro?"), QStringLiteral("Confirmación"), botones,
                         Mensajes::Icono::Ninguno);

    QCOMPARE(obtenida, respuesta);
    QCOMPARE(operador.cajas.size(), 1);
    QCOMPARE(operador.cajas[0].texto, QStringLiteral("¿Seguro?"));
    QCOMPARE(operador.cajas[0].titulo, QStringLiteral("Confirmación"));
    // Sorted on a copy, so the test does not depend on the order in which the buttons were laid
    // out or recorded.
    QStringList vistos = operador.cajas[0].botones;
    vistos.sort();
    QCOMPARE(vistos, textosBotones);
}

void PruebaMensajesQt::iconos_data()
{
    QTest::addColumn<Mensajes::Icono>("icono");
    QTest::addColumn<int>("iconoQt");
    QTest::newRow("ninguno") << Mensajes::Icono::Ninguno << int(QMessageBox::NoIcon);
    QTest::newRow("error") << Mensajes::Icono::Error << int(QMessageBox::Critical);
    QTest::newRow("información") << Mensajes::Icono::Informacion << int(QMessageBox::Information);
}

void PruebaMensajesQt::iconos()
{
    QFETCH(Mensajes::Icono, icono);
    QFETCH(int, iconoQt);
    RespondedorModal operador;
    MensajesQt mensajes;

    mensajes.muestra(QStringLiteral("texto"), QStringLiteral("Error"), Mensajes::Botones::Aceptar,
                     icono);

    QCOMPARE(operador.cajas.size(), 1);
    QCOMPARE(int(operador.cajas[0].icono), iconoQt);
}

void PruebaMensajesQt::detalleEnLetraFijaBajoElTexto()
{
    RespondedorModal operador;
    CajaVista vista;
    operador.alVer = mira(vista);
    // The narrowest and the widest letters, ten of each: in a proportional font the two lines
    // would end far apart.
    const QString estrechas(10, QLatin1Char('l'));
    const QString anchas(10, QLatin1Char('W'));

    // The third line repeats the second one's text and differs only in its flag, so a difference
    // in colour between them can come only from the flag.
    MensajesQt().muestraConDetalle(QStringLiteral("¿Seguro?"),
                                   {{estrechas}, {anchas}, {anchas, true}},
                                   QStringLiteral("Confirmación"),
                                   Mensajes::Botones::AceptarCancelar, Mensajes::Icono::Ninguno);

    QCOMPARE(operador.cajas.size(), 1);
    QCOMPARE(operador.cajas[0].detalle, QStringList({estrechas, anchas, anchas}));
    QVERIFY(vista.detalle.top() >= vista.texto.bottom());
    const QList<Tinta> lineas = tintaPorLinea(vista.imagenDetalle);
    // Must hold before the lines are indexed below. QCOMPARE leaves the test on failure, so
    // lineas[2] is not reached with fewer than three entries.
    QCOMPARE(lineas.size(), 3);
    // Fixed pitch: ten narrow letters take the room of ten wide ones.
    const int celda = QFontMetrics(letraFija()).horizontalAdvance(QLatin1Char('W'));
    // The ends need not be equal, since ink does not fill its cell and an l leaves more room on
    // the right than a W. Less than one cell of difference still proves the same pitch: any real
    // change of width would add up over ten letters.
    QVERIFY2(qAbs(lineas[0].derecha - lineas[1].derecha) < celda,
             qPrintable(QStringLiteral("%1 / %2").arg(lineas[0].derecha).arg(lineas[1].derecha)));
    QVERIFY(lineas[1].color != lineas[2].color);
}

void PruebaMensajesQt::vistaPreviaCabeEnLaVentana()
{
    // Long values put the layout under strain: a RUC of 26 characters, a key of twenty W and a
    // name centred in the printer's full line width.
    DatosFiscalizacion datos;
    datos.ruc = QStringLiteral("155625946-2-2016-123456789");
    datos.dv = QStringLiteral("99");
    datos.clave = QString(20, QLatin1Char('W'));
    datos.nombre =
        Centra_Texto(QStringLiteral("Panadería Ñandú, S.A."), ImpresoraFiscal::anchoLinea);
    datos.horaLimite = QStringLiteral("05");
    // The main window is created to give the width that the box may not exceed.
    VentanaDePrueba principal;
    RespondedorModal operador;
    CajaVista vista;
    operador.alVer = mira(vista);

    MensajesQt().muestraConDetalle(
        QStringLiteral("Esta seguro que verifico los datos del cliente, estos datos no podran ser "
                       "cambiados"),
        vistaPrevia(codificaArgumentos(datos), QStringLiteral("KV-6100 RSTG"),
                    QStringLiteral("KV61000000001")),
        QStringLiteral("Confirmación"), Mensajes::Botones::AceptarCancelar,
        Mensajes::Icono::Ninguno);

    QCOMPARE(operador.cajas.size(), 1);
    QVERIFY2(vista.ancho <= principal.ventana.width(), qPrintable(QString::number(vista.ancho)));
    // Not one line wrapped: as many lines of ink as lines with text.
    const qsizetype conTexto =
        std::count_if(operador.cajas[0].detalle.begin(), operador.cajas[0].detalle.end(),
                      [](const QString &linea) { return !linea.isEmpty(); });
    QCOMPARE(tintaPorLinea(vista.imagenDetalle).size(), conTexto);
}

// A line wider than the widest box wraps at a space, going on under its second column; one that
// fits keeps its columns, as a list of steps shows them.
void PruebaMensajesQt::lineasLargasEnterasYSinCortarColumnas()
{
    const QString paso = QStringLiteral("Fecha y hora").leftJustified(38);
    const QString largo = QStringLiteral("código -27: Aviso de estado, revise el papel y la tapa, "
                                         "y después de revisarlo vuelva a intentarlo desde el "
                                         "principio con la impresora encendida y el cable puesto");
    const QString corta = QStringLiteral("Encabezado").leftJustified(38) + "no enviado";
    RespondedorModal operador;
    DetalleMostrado mostrado;
    operador.alVer = miraDetalle(mostrado);

    MensajesQt().muestraConDetalle(QStringLiteral("Proceso finalizado"),
                                   {{paso + largo, true}, {corta}}, QStringLiteral("Información"),
                                   Mensajes::Botones::Aceptar, Mensajes::Icono::Ninguno);

    QVERIFY2(mostrado.entero, qPrintable(mostrado.porque));
    QVERIFY(mostrado.lineas.size() > 2);
    QCOMPARE(mostrado.lineas.last(), corta);
    QVERIFY(mostrado.lineas.first().startsWith(paso + QStringLiteral("código -27:")));
    QString unido;
    for (const QString &linea : mostrado.lineas.mid(0, mostrado.lineas.size() - 1)) {
        QVERIFY2(linea == mostrado.lineas.first() || linea.startsWith(QString(38, u' ')),
                 qPrintable(linea));
        unido += (unido.isEmpty() ? QString() : QStringLiteral(" ")) + linea.trimmed();
    }
    QCOMPARE(unido.simplified(), QString(paso + largo).simplified());
}

// After an identity whose answer was lost and whose RUC could not be read back, the closing
// box's first line says what to do; it shows whole, the button's name on one line.
void PruebaMensajesQt::cierreSinConfirmarElRuc()
{
    ImpresoraFalsa impresora;
    impresora.respuestas[QStringLiteral("Korvelan_FI_NumeroSerieMFD")] = "KV61000000001";
    impresora.retornosEnTurno[QStringLiteral("Korvelan_FI_RUCDV")] = {0};
    impresora.retornosEnTurno[QStringLiteral("Korvelan_FI_CGC_IE")] = {1, 1, 0};
    RelojFijo reloj;
    reloj.instantes = {QDateTime(QDate(2026, 12, 22), QTime(9, 15, 30))};
    AvanceGrabado avance;
    RegistroEnMemoria registro;
    DatosFiscalizacion datos;
    datos.ruc = QStringLiteral("155625946-2-2016");
    datos.dv = QStringLiteral("00");
    datos.clave = QStringLiteral("CLAVE-01");
    datos.nombre = QStringLiteral("TIENDA");
    datos.direccion = QStringLiteral("Calle 50");
    datos.telefonos = QStringLiteral("507-123-4567");
    datos.horaLimite = QStringLiteral("05");
    datos.modelo = QStringLiteral("KV-6100 RSTG");
    datos.serie = QStringLiteral("KV61000000001");
    RespondedorModal operador;
    DetalleMostrado mostrado;
    operador.alVer = [&](QMessageBox &caja) {
        if (caja.text() == QStringLiteral("Proceso finalizado"))
            miraDetalle(mostrado)(caja);
    };
    MensajesQt mensajes;
    RedactorGrabado redactor;

    Fiscalizacion(impresora, mensajes, reloj, QLocale::c(), avance, registro, redactor)
        .ejecuta(datos);

    QCOMPARE(operador.cajas.last().texto, QStringLiteral("Proceso finalizado"));
    QVERIFY2(mostrado.entero, qPrintable(mostrado.porque));
    QVERIFY(mostrado.lineas.first().startsWith(QStringLiteral("No se pudo confirmar")));
    QCOMPARE(mostrado.lineas.filter(QStringLiteral("«Fiscalizar Equipo»")).size(), 1);
}

void PruebaMensajesQt::avisoDelDvEnColorDeAlerta_data()
{
    QTest::addColumn<QString>("dv");
    QTest::addColumn<bool>("avisa");
    // Both rows use the RUC 8-274-125, whose check digits are 91; 19 is the same pair swapped.
    QTest::newRow("DV que no corresponde") << "19" << true;
    QTest::newRow("DV correcto") << "91" << false;
}

// The line that says the DV does not match the RUC is drawn in the alert colour, and no other.
void PruebaMensajesQt::avisoDelDvEnColorDeAlerta()
{
    QFETCH(QString, dv);
    QFETCH(bool, avisa);
    DatosFiscalizacion datos;
    datos.ruc = QStringLiteral("8-274-125");
    datos.dv = dv;
    datos.nombre = QStringLiteral("TIENDA");
    datos.horaLimite = QStringLiteral("05");
    RespondedorModal operador;
    CajaVista vista;
    operador.alVer = mira(vista);

    MensajesQt().muestraConDetalle(QStringLiteral("¿Seguro?"),
                                   vistaPrevia(codificaArgumentos(datos),
                                               QStringLiteral("KV-6100 RSTG"),
                                               QStringLiteral("KV61000000001")),
                                   QStringLiteral("Confirmación"),
                                   Mensajes::Botones::AceptarCancelar, Mensajes::Icono::Ninguno);

    QCOMPARE(operador.cajas.size(), 1);
    QStringList conTexto = operador.cajas[0].detalle;
    // Drops the empty lines, so that entry i of the list and line of ink i are the same line.
    conTexto.removeAll(QString());
    // Exactly one line must start with DV:, or the loop below could pass without having looked at
    // the one that matters.
    QCOMPARE(conTexto.filter(QRegularExpression(QStringLiteral("^DV:"))).size(), 1);
    const QList<Tinta> tinta = tintaPorLinea(vista.imagenDetalle);
    // Equal sizes make the pairing by index in the loop valid; a wrapped line would shift the
    // lines after it.
    QCOMPARE(tinta.size(), conTexto.size());
    for (qsizetype i = 0; i < tinta.size(); ++i) {
        // With 19 this is true for the DV: line and false for the others. With 91 it is false
        // throughout, so alert colour anywhere fails the test.
        const bool esAviso = conTexto[i].startsWith(QStringLiteral("DV:")) && avisa;
        QVERIFY2(deAlerta(tinta[i].color) == esAviso,
                 qPrintable(conTexto[i] + QStringLiteral(": ") + tinta[i].color.name()));
    }
}

using Linea = Mensajes::LineaDetalle;
// Needed for the detalle column of copiaLoQueMuestra_data(), and placed between the two unnamed
// namespaces because it must stand at global scope.
Q_DECLARE_METATYPE(QList<Linea>)

namespace {

// The box's label showing the text ("texto") or the detail ("detalle"); null for any other.
QLabel *etiquetaDe(QMessageBox &caja, const QString &cual)
{
    // Any other name, the empty one of some table rows included, matches no label and falls
    // through to null; copiaLoQueMuestra() then uses the default button.
    for (QLabel *etiqueta : caja.findChildren<QLabel *>()) {
        if ((cual == "texto" && etiqueta->text() == caja.text()) ||
            (cual == "detalle" && etiqueta->text() == caja.informativeText()))
            return etiqueta;
    }
    return nullptr;
}

// What Ctrl+C left on the clipboard.
struct Copiado
{
    QString texto;
    QStringList formatos;
};

// Shows "Proceso finalizado" over detalle; prepara acts on the box as the operator would and
// gives the widget that Ctrl+C goes to.
Copiado copiaDeLaCaja(const QList<Linea> &detalle,
                      const std::function<QWidget *(QMessageBox &)> &prepara)
{
    // Emptied first, so that a Ctrl+C that copies nothing cannot pass on text left by an earlier
    // row.
    QGuiApplication::clipboard()->clear();
    RespondedorModal operador;
    Copiado copiado;
    operador.alVer = [&](QMessageBox &caja) {
        // prepara runs before the key is sent, so focus and selection are in place by then. A key
        // that the widget does not take goes on to its parent, which is how Ctrl+C on a button can
        // reach the box.
        QTest::keyClick(prepara(caja), Qt::Key_C, Qt::ControlModifier);
        const QMimeData *datos = QGuiApplication::clipboard()->mimeData();
        // Read while the box is still open. mimeData() may be null, and that gives an empty list
        // of formats.
        copiado = {QGuiApplication::clipboard()->text(), datos ? datos->formats() : QStringList()};
    };
    MensajesQt().muestraConDetalle(QStringLiteral("Proceso finalizado"), detalle,
                                   QStringLiteral("Información"), Mensajes::Botones::Aceptar,
                                   Mensajes::Icono::Ninguno);
    return copiado;
}

// Drags across the label's first line, from its left edge to its right one.
void arrastraPorLaPrimeraLinea(QLabel &etiqueta)
{
    const QRect area = etiqueta.contentsRect();
    // Half a line height below the top edge lands in the middle of the first line, provided the
    // text starts at the top of the label.
    const int primeraLinea = area.top() + etiqueta.fontMetrics().height() / 2;
    const QPoint desde(area.left(), primeraLinea);
    const QPoint hasta(area.right(), primeraLinea);
    QTest::mousePress(&etiqueta, Qt::LeftButton, Qt::NoModifier, desde);
    // The drag goes through the midpoint, so the label sees movement with the button held, as from
    // a real mouse, before the release at the far end.
    QTest::mouseMove(&etiqueta, (desde + hasta) / 2);
    QTest::mouseMove(&etiqueta, hasta);
    QTest::mouseRelease(&etiqueta, Qt::LeftButton, Qt::NoModifier, hasta);
}

// The double space, the angle brackets and the ampersand are there on purpose: read as rich text,
// the spaces would collapse and <no programada> would vanish as a tag. The second line carries the
// flag, so its text is checked as well.
const QList<Linea> detalleDeDosLineas = {{"Alícuota 1500  código -3: <no programada> & más"},
                                         {"Encabezado     no enviado", true}};

} // namespace

void PruebaMensajesQt::copiaLoQueMuestra_data()
{
    QTest::addColumn<QList<Linea>>("detalle");
    QTest::addColumn<QString>("enfocada"); // the label given the focus: "texto" or "detalle"
    QTest::addColumn<int>("seleccion");    // characters selected from its start
    QTest::addColumn<QString>("copiado");
    const QList<Linea> &detalle = detalleDeDosLineas;
    // A full copy puts a blank line between text and detail, one line break between detail lines
    // and none at the end.
    const QString todo = "Proceso finalizado\n\nAlícuota 1500  código -3: <no programada> & más\n"
                         "Encabezado     no enviado";
    QTest::newRow("sin detalle") << QList<Linea>() << QString() << 0 << "Proceso finalizado";
    QTest::newRow("con detalle") << detalle << QString() << 0 << todo;
    // Focus alone selects nothing, so Ctrl+C on a label without a selection still copies the whole
    // message.
    QTest::newRow("detalle enfocado sin selección") << detalle << "detalle" << 0 << todo;
    QTest::newRow("texto enfocado sin selección") << detalle << "texto" << 0 << todo;
    // Thirteen characters from the start: "Alícuota" is 8, the space 1 and "1500" 4. The text row
    // likewise stops at "Proceso final", in the middle of a word.
    QTest::newRow("selección del detalle") << detalle << "detalle" << 13 << "Alícuota 1500";
    QTest::newRow("selección del texto") << detalle << "texto" << 13 << "Proceso final";
}

// Pasted into a work order, the text must read as the box shows it, never as markup: the
// clipboard holds plain text alone.
void PruebaMensajesQt::copiaLoQueMuestra()
{
    QFETCH(QList<Linea>, detalle);
    QFETCH(QString, enfocada);
    QFETCH(int, seleccion);
    QFETCH(QString, copiado);

    const Copiado obtenido = copiaDeLaCaja(detalle, [&](QMessageBox &caja) -> QWidget * {
        QLabel *etiqueta = etiquetaDe(caja, enfocada);
        // Rows with no label named send Ctrl+C to the default button.
        if (!etiqueta)
            return caja.defaultButton();
        etiqueta->setFocus();
        if (seleccion > 0)
            etiqueta->setSelection(0, seleccion);
        return etiqueta;
    });

    QCOMPARE(obtenido.texto, copiado);
    // A rich text selection would add text/html to this list, and a program receiving the paste
    // could prefer it.
    QCOMPARE(obtenido.formatos, QStringList({"text/plain"}));
}

void PruebaMensajesQt::copiaLaSeleccionDelRaton_data()
{
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QString>("copiado");
    // The drag covers the first line alone, so the detail row expects no "Encabezado" line, and
    // neither row expects the other label's text.
    QTest::newRow("texto") << "texto"
                           << "Proceso finalizado";
    QTest::newRow("detalle") << "detalle"
                             << "Alícuota 1500  código -3: <no programada> & más";
}

void PruebaMensajesQt::copiaLaSeleccionDelRaton()
{
    QFETCH(QString, etiqueta);
    QFETCH(QString, copiado);
    QString seleccionado;

    const Copiado obtenido = copiaDeLaCaja(detalleDeDosLineas, [&](QMessageBox &caja) {
        QLabel *arrastrada = etiquetaDe(caja, etiqueta);
        arrastraPorLaPrimeraLinea(*arrastrada);
        // Noted before Ctrl+C is sent. Checking the selection and then the clipboard tells a drag
        // that failed from a copy that failed.
        seleccionado = arrastrada->selectedText();
        return arrastrada;
    });

    QCOMPARE(seleccionado, copiado);
    QCOMPARE(obtenido.texto, copiado);
    QCOMPARE(obtenido.formatos, QStringList({"text/plain"}));
}

void PruebaMensajesQt::teclaSostenidaNoResponde_data()
{
    QTest::addColumn<bool>("alBoton");
    QTest::newRow("al botón") << true;
    QTest::newRow("a la caja") << false;
}

// Enter held since before the box opened repeats into it; only a new press answers.
void PruebaMensajesQt::teclaSostenidaNoResponde()
{
    QFETCH(bool, alBoton);
    RespondedorModal operador;
    // Starts false, so the test also fails if the callback is never run.
    bool abierta = false;
    operador.alVer = [&](QMessageBox &caja) {
        // The last argument marks the event as an auto-repeat, which is what tells a held key from
        // a fresh press.
        QKeyEvent repetida(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                           true);
        // sendEvent delivers at once, so the box has already reacted when its visibility is read
        // on the next line. Both routes are tried because the key can arrive at the focused button
        // or at the box itself.
        QApplication::sendEvent(alBoton ? static_cast<QObject *>(caja.defaultButton()) : &caja,
                                &repetida);
        abierta = caja.isVisible();
    };
    MensajesQt mensajes;

    mensajes.muestra(QStringLiteral("Proceso finalizado"), QStringLiteral("Información"),
                     Mensajes::Botones::Aceptar, Mensajes::Icono::Ninguno);

    QVERIFY(abierta);
}

namespace {

const Mensajes::Informe informe = {
    QStringLiteral("Programa: Fiscalizador 1.0\n\n2027-01-04 09:15:30.120 "
                   "Korvelan_FI_LecturaX(): código 1, hecho; 3 ms"),
    QStringLiteral("informe-KV61000000001-20270104-091530.txt")};

Mensajes::Caja finalConInforme()
{
    return {QStringLiteral("Proceso finalizado"),
            {{QStringLiteral("Símbolo de moneda  código -6")}, {QStringLiteral("Fin"), true}},
            QStringLiteral("Información"),
            Mensajes::Botones::Aceptar,
            Mensajes::Icono::Ninguno,
            informe};
}

QAbstractButton *botonDe(QMessageBox &caja, const QString &texto)
{
    for (QAbstractButton *boton : caja.findChildren<QAbstractButton *>()) {
        if (boton->text() == texto)
            return boton;
    }
    return nullptr;
}

} // namespace

// Qt's own details area, its button in the program's Spanish either way it is toggled.
void PruebaMensajesQt::informeEnLosDetalles()
{
    RespondedorModal operador;
    QString trasPulsar;
    operador.alVer = [&](QMessageBox &caja) {
        if (QAbstractButton *detalles = botonDe(caja, QStringLiteral("Mostrar detalles…"))) {
            detalles->click();
            trasPulsar = detalles->text();
        }
    };
    DialogoGrabado dialogo;

    MensajesQt(dialogo).abre(finalConInforme());

    QCOMPARE(operador.cajas.size(), 1);
    QStringList botones = operador.cajas[0].botones;
    botones.sort();
    QCOMPARE(botones, QStringList({"Aceptar", "Guardar informe…", "Mostrar detalles…"}));
    QCOMPARE(operador.cajas[0].detalles, informe.detalles);
    QCOMPARE(trasPulsar, QStringLiteral("Ocultar detalles…"));
    QCOMPARE(operador.cajas[0].texto, QStringLiteral("Proceso finalizado"));
    QVERIFY(dialogo.propuestas.isEmpty());
}

void PruebaMensajesQt::guardaElInforme_data()
{
    QTest::addColumn<QString>("ruta"); // under a fresh folder; empty cancels the dialog
    QTest::addColumn<bool>("guardado");
    QTest::addColumn<QStringList>("textos");
    const QString finalizado = QStringLiteral("Proceso finalizado");
    QTest::newRow("guardado") << "informe.txt" << true << QStringList{finalizado, finalizado};
    QTest::newRow("cancelado") << "" << false << QStringList{finalizado, finalizado};
    QTest::newRow("carpeta que no existe")
        << "falta/informe.txt" << false
        << QStringList{finalizado, "No se pudo guardar el informe en %1: ", finalizado};
}

// The box's text, its lines and its details, in UTF-8, where the dialog says; the box stays
// open for its answer.
void PruebaMensajesQt::guardaElInforme()
{
    QFETCH(QString, ruta);
    QFETCH(bool, guardado);
    QFETCH(QStringList, textos);
    const QTemporaryDir carpeta;
    DialogoGrabado dialogo;
    dialogo.ruta = ruta.isEmpty() ? QString() : carpeta.filePath(ruta);
    RespondedorModal operador;
    operador.guion = {QStringLiteral("Guardar informe…"), QStringLiteral("Aceptar"),
                      QStringLiteral("Aceptar")};

    const auto respuesta = MensajesQt(dialogo).abre(finalConInforme());

    QCOMPARE(respuesta, Mensajes::Respuesta::Aceptar);
    QCOMPARE(dialogo.propuestas,
             QStringList{QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                             .filePath(informe.nombreArchivo)});
    QCOMPARE(operador.textos().size(), textos.size());
    QCOMPARE(operador.textos().first(), textos.first());
    if (textos.size() > 2 && textos[1].contains(u'%'))
        QVERIFY2(
            operador.textos()[1].startsWith(textos[1].arg(QDir::toNativeSeparators(dialogo.ruta))),
            qPrintable(operador.textos()[1]));
    QFile archivo(dialogo.ruta);
    QCOMPARE(archivo.exists(), guardado);
    if (!guardado)
        return;
    QVERIFY(archivo.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(QString::fromUtf8(archivo.readAll()),
             QStringLiteral("Proceso finalizado\n\nSímbolo de moneda  código -6\nFin\n\n") +
                 informe.detalles + u'\n');
}

void PruebaMensajesQt::documentoSeGuardaSinCerrar_data()
{
    QTest::addColumn<QString>("archivo"); // what the dialog answers, in a folder of the test's
    QTest::addColumn<bool>("guardado");
    QTest::addColumn<QStringList>("textos");
    const QString caja = QStringLiteral("Proceso finalizado");
    QTest::newRow("guardado") << "acta.pdf" << true << QStringList{caja, caja};
    QTest::newRow("diálogo cancelado") << QString() << false << QStringList{caja, caja};
    QTest::newRow("carpeta que no existe")
        << "no-existe/acta.pdf" << false
        << QStringList{caja, "No se pudo guardar el acta en", caja};
}

// The document's own button saves its bytes where the dialog says, made only then, and the box
// stays open for its other buttons.
void PruebaMensajesQt::documentoSeGuardaSinCerrar()
{
    QFETCH(QString, archivo);
    QFETCH(bool, guardado);
    QFETCH(QStringList, textos);
    QTemporaryDir carpeta;
    DialogoGrabado dialogo;
    dialogo.ruta = archivo.isEmpty() ? QString() : carpeta.filePath(archivo);
    RespondedorModal operador;
    operador.guion = {QStringLiteral("Guardar acta…"), QStringLiteral("Aceptar"),
                      QStringLiteral("Aceptar")};
    int hechos = 0;
    Mensajes::Caja caja{QStringLiteral("Proceso finalizado"),
                        {},
                        QStringLiteral("Información"),
                        Mensajes::Botones::Aceptar,
                        Mensajes::Icono::Ninguno,
                        std::nullopt};
    caja.documentos = {{QStringLiteral("Guardar acta…"), QStringLiteral("el acta"),
                        QStringLiteral("acta-X-1.pdf"), QStringLiteral("PDF (*.pdf)"), [&hechos] {
                            ++hechos;
                            return QByteArray("%PDF-1.4 bytes");
                        }}};

    QCOMPARE(MensajesQt(dialogo).abre(caja), Mensajes::Respuesta::Aceptar);

    QStringList vistos;
    for (const RespondedorModal::Caja &vista : operador.cajas)
        vistos << vista.texto.section(QStringLiteral(" en "), 0, 0) +
                      (vista.titulo == QLatin1String("Importante") ? QStringLiteral(" en")
                                                                   : QString());
    QCOMPARE(vistos, textos);
    QCOMPARE(operador.cajas[0].botones.count(QStringLiteral("Guardar acta…")), 1);
    QCOMPARE(dialogo.titulos, QStringList{QStringLiteral("Guardar acta")});
    QCOMPARE(dialogo.tipos, QStringList{QStringLiteral("PDF (*.pdf)")});
    QCOMPARE(dialogo.propuestas,
             QStringList{QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                             .filePath(QStringLiteral("acta-X-1.pdf"))});
    QCOMPARE(hechos, archivo.isEmpty() ? 0 : 1);
    QFile escrito(carpeta.filePath(archivo));
    QCOMPARE(escrito.open(QIODevice::ReadOnly) && escrito.readAll() == "%PDF-1.4 bytes", guardado);
}

QTEST_MAIN(PruebaMensajesQt)
#include "tst_mensajesqt.moc"
