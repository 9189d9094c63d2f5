/*
 * Builds a window and a dialog from stock Qt widgets, with no signals connected and no layout. The
 * window comes from a table: each row gives a widget's class, parent, place, text and visibility,
 * and one loop creates them in table order. That order matters, because the group box must exist
 * before the rows placed inside it. The dialog has only two buttons and is written out by hand.
 * Both are returned unshown, and the caller owns them.
 */
#include "VentanasDesnudas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include <array>

namespace {

enum class Clase
{
    Etiqueta,
    Imagen,
    Campo,
    Boton,
    Grupo,
    Casilla,
    Numero,
    BarraEstado
};

enum class Dentro
{
    Ventana,
    Grupo
};

// The geometry is relative to the parent: the "Modelo:" label at (4, 33), in the group at (28,
// 110), lands at (32, 143) in the window. The text is a caption or a field's content, but for an
// Imagen it is a resource path, and Numero and BarraEstado ignore it.
struct Pieza
{
    Clase clase;
    Dentro dentro;
    QRect geometria;
    const char *texto;
    bool visible = true;
};

// app/Menu.ui, widget for widget, with the same texts and pictures.
const std::array<Pieza, 31> piezasMenu = {{
    {Clase::Boton, Dentro::Ventana, {292, 610, 151, 31}, "Fiscalizar Equipo"},
    {Clase::Boton, Dentro::Ventana, {28, 610, 93, 31}, "Korvfi32.ini"},
    {Clase::Imagen, Dentro::Ventana, {49, 23, 122, 79}, ":/imagenes/logo-impresora.jpg"},
    {Clase::Imagen, Dentro::Ventana, {496, 23, 122, 79}, ":/imagenes/logo-sello.jpg"},
    {Clase::Grupo, Dentro::Ventana, {28, 110, 598, 472}, ""},
    {Clase::Etiqueta, Dentro::Grupo, {4, 33, 125, 16}, "Modelo:"},
    {Clase::Campo, Dentro::Grupo, {132, 30, 167, 24}, "KV-6100 RSTG"},
    {Clase::Boton, Dentro::Grupo, {317, 27, 92, 31}, "Actualizar"},
    {Clase::Etiqueta, Dentro::Grupo, {4, 68, 125, 16}, "Serial:"},
    {Clase::Campo, Dentro::Grupo, {132, 64, 167, 24}, ""},
    {Clase::Etiqueta, Dentro::Grupo, {4, 143, 125, 16}, "Clave:"},
    {Clase::Campo, Dentro::Grupo, {132, 139, 385, 24}, ""},
    {Clase::Etiqueta, Dentro::Grupo, {4, 176, 125, 16}, "RUC:"},
    {Clase::Campo, Dentro::Grupo, {132, 172, 385, 24}, ""},
    {Clase::Etiqueta, Dentro::Grupo, {4, 210, 125, 16}, "DV:"},
    {Clase::Etiqueta, Dentro::Grupo, {185, 211, 409, 16}, ""},
    {Clase::Campo, Dentro::Grupo, {132, 207, 41, 24}, ""},
    {Clase::Etiqueta, Dentro::Grupo, {4, 273, 125, 16}, "Razón social:"},
    {Clase::Campo, Dentro::Grupo, {132, 269, 399, 24}, ""},
    {Clase::Boton, Dentro::Grupo, {531, 290, 65, 50}, "  Centrar     texto"},
    {Clase::Etiqueta, Dentro::Grupo, {4, 308, 125, 16}, "Dirección fiscal: "},
    {Clase::Campo, Dentro::Grupo, {132, 304, 399, 24}, ""},
    {Clase::Etiqueta, Dentro::Grupo, {4, 346, 125, 16}, "Teléfonos:"},
    {Clase::Campo, Dentro::Grupo, {132, 342, 399, 24}, ""},
    {Clase::Etiqueta, Dentro::Grupo, {4, 376, 125, 16}, "Información opcional:"},
    {Clase::Campo, Dentro::Grupo, {132, 372, 399, 24}, ""},
    {Clase::Casilla, Dentro::Grupo, {16, 438, 155, 21}, "Cierre Z automatico:", false},
    {Clase::Etiqueta, Dentro::Grupo, {186, 439, 94, 16}, "Límite de horas:", false},
    {Clase::Numero, Dentro::Grupo, {295, 436, 31, 22}, "", false},
    {Clase::Boton, Dentro::Ventana, {510, 610, 116, 31}, "Otras Funciones"},
    {Clase::BarraEstado, Dentro::Ventana, {0, 665, 654, 19}, ""},
}};

QWidget *nuevaPieza(Clase clase, const QString &texto, QWidget *padre)
{
    switch (clase) {
    case Clase::Etiqueta:
        return new QLabel(texto, padre);
    case Clase::Imagen: {
        auto *imagen = new QLabel(padre);
        imagen->setPixmap(QPixmap(texto));
        // Stretches the picture to the label's rectangle; without it the pixmap would keep its own
        // size and be cropped or leave a margin.
        imagen->setScaledContents(true);
        return imagen;
    }
    case Clase::Campo:
        return new QLineEdit(texto, padre);
    case Clase::Boton:
        return new QPushButton(texto, padre);
    case Clase::Grupo:
        return new QGroupBox(texto, padre);
    case Clase::Casilla:
        return new QCheckBox(texto, padre);
    case Clase::Numero:
        return new QSpinBox(padre);
    // Leaves the switch for the return below, so that every path out of the function returns a
    // widget.
    case Clase::BarraEstado:
        break;
    }
    return new QStatusBar(padre);
}

} // namespace

// The pointer owns the window alone; the window deletes its children through Qt's parent link, so
// the raw pointers here need no delete.
std::unique_ptr<QWidget> ventanaDesnuda()
{
    auto ventana = std::make_unique<QWidget>();
    // The status bar's row depends on this size: it starts at 665 and is 19 high, which ends at
    // 684, and it spans the full 654.
    ventana->resize(654, 684);
    QWidget *grupo = nullptr;
    for (const Pieza &pieza : piezasMenu) {
        // Until the group's own row has been read, grupo is null; a Dentro::Grupo row placed
        // earlier would become a separate top-level widget that nobody deletes.
        QWidget *padre = pieza.dentro == Dentro::Grupo ? grupo : ventana.get();
        QWidget *widget = nuevaPieza(pieza.clase, QString::fromUtf8(pieza.texto), padre);
        widget->setGeometry(pieza.geometria);
        // An explicit hide survives the parent's show(), which reveals the other children.
        if (!pieza.visible)
            widget->hide();
        if (pieza.clase == Clase::Grupo)
            grupo = widget;
    }
    return ventana;
}

std::unique_ptr<QDialog> dialogoDesnudo()
{
    auto dialogo = std::make_unique<QDialog>();
    dialogo->resize(253, 284);
    (new QPushButton(QStringLiteral("Corte X"), dialogo.get()))->setGeometry(78, 48, 99, 25);
    (new QPushButton(QStringLiteral("Cerrar"), dialogo.get()))->setGeometry(78, 251, 97, 25);
    return dialogo;
}
