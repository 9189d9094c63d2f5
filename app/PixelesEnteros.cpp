#include "app/PixelesEnteros.h"

#include <QEvent>
#include <QScrollArea>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Logical pixels that make a whole number of device pixels: 4 at 125 %, 2 at 150 %. Beyond 4
// the controls would move too far from their places; they stay there.
int pasoEntero(qreal razon)
{
    for (int paso = 1; paso <= 4; ++paso) {
        const qreal dispositivo = paso * razon;
        if (qFuzzyCompare(dispositivo, std::round(dispositivo)))
            return paso;
    }
    return 1;
}

// The nearest multiple of paso, the lower one when halfway.
int cercano(int valor, int paso)
{
    return qCeil((valor - paso / 2.0) / paso) * paso;
}

QPoint cercano(QPoint punto, int paso)
{
    return {cercano(punto.x(), paso), cercano(punto.y(), paso)};
}

// Upwards, so that no control gets smaller than the text it was laid out for.
QSize porEncima(QSize tamano, int paso)
{
    return {qCeil(double(tamano.width()) / paso) * paso,
            qCeil(double(tamano.height()) / paso) * paso};
}

// Fits one window's own controls and fonts from where and how they were laid out, again at every
// showing and change of screen, so that moving back to 100 % puts them back.
class AjustePixeles : public QObject
{
    Q_OBJECT

public:
    explicit AjustePixeles(QWidget &ventana);
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Lugar
    {
        QWidget *control;
        QRect geometria;
        QPoint origenPadre; // the parent's corner in the window
    };
    struct Letra
    {
        QWidget *control;
        int pixeles;
    };

    void ajusta() const;

    QWidget &ventana_;
    std::vector<Lugar> lugares_; // parents before their children
    std::vector<Letra> letras_;  // the window's own first
};

// Placed by a scroll area at every resize: the area itself, its viewport and bars, and the widget
// it scrolls, whose controls are fitted from its corner.
bool delDesplazamiento(const QWidget &control, const QWidget &ventana)
{
    for (const QWidget *dentro = &control; dentro != &ventana; dentro = dentro->parentWidget()) {
        if (const auto *desplazamiento = qobject_cast<const QScrollArea *>(dentro)) {
            const QWidget *desplazado = desplazamiento->widget();
            return !desplazado || desplazado == &control || !desplazado->isAncestorOf(&control);
        }
    }
    return false;
}

AjustePixeles::AjustePixeles(QWidget &ventana) : QObject(&ventana), ventana_(ventana)
{
    QList<QWidget *> propios = ventana.findChildren<QWidget *>();
    propios.removeIf([&](const QWidget *control) {
        return control->window() != &ventana || delDesplazamiento(*control, ventana);
    });
    for (QWidget *control : propios) {
        lugares_.push_back(
            {control, control->geometry(), control->parentWidget()->mapTo(&ventana, QPoint())});
    }
    propios.prepend(&ventana);
    for (QWidget *control : propios) {
        if (control->testAttribute(Qt::WA_SetFont) && control->font().pixelSize() > 0)
            letras_.push_back({control, control->font().pixelSize()});
    }
    ventana.installEventFilter(this);
}

bool AjustePixeles::eventFilter(QObject *, QEvent *evento)
{
    // A change of screen reaches the window's widgets as this event alone.
    if (evento->type() == QEvent::Show || evento->type() == QEvent::ScreenChangeInternal)
        ajusta();
    return false;
}

void AjustePixeles::ajusta() const
{
    const int paso = pasoEntero(ventana_.devicePixelRatio());
    for (const Lugar &lugar : lugares_) {
        const QPoint enVentana = lugar.origenPadre + lugar.geometria.topLeft();
        lugar.control->setGeometry(
            QRect(cercano(enVentana, paso) - cercano(lugar.origenPadre, paso),
                  porEncima(lugar.geometria.size(), paso)));
    }
    // Qt sizes a font in whole logical pixels, so a whole device size is a multiple of paso.
    // Halfway between two, as 11 and 13 pixels are at 150 %, either would change the text's size
    // visibly: it keeps the size it was laid out with.
    for (const Letra &letra : letras_) {
        QFont ajustada = letra.control->font();
        const bool aMitad = 2 * (letra.pixeles % paso) == paso;
        ajustada.setPixelSize(aMitad ? letra.pixeles
                                     : std::max(paso, cercano(letra.pixeles, paso)));
        letra.control->setFont(ajustada);
    }
}

} // namespace

void ajustaAPixelesEnteros(QWidget &ventana)
{
    new AjustePixeles(ventana);
    for (QWidget *propia : ventana.findChildren<QWidget *>()) {
        if (propia->isWindow())
            new AjustePixeles(*propia);
    }
}

#include "PixelesEnteros.moc"
