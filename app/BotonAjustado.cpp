#include "app/BotonAjustado.h"

#include <QStyleOptionButton>
#include <QStylePainter>

BotonAjustado::BotonAjustado(QWidget *parent) : QPushButton(parent) {}

void BotonAjustado::paintEvent(QPaintEvent *)
{
    QStylePainter pintor(this);
    QStyleOptionButton opcion;
    initStyleOption(&opcion);
    opcion.text.clear();
    pintor.drawControl(QStyle::CE_PushButton, opcion);
    const int margen = style()->pixelMetric(QStyle::PM_ButtonMargin, &opcion, this);
    // The Alt letter underlined where the style underlines it, as QPushButton does.
    const int atajo = style()->styleHint(QStyle::SH_UnderlineShortcut, &opcion, this)
                          ? Qt::TextShowMnemonic
                          : Qt::TextHideMnemonic;
    pintor.drawItemText(rect().adjusted(margen, margen, -margen, -margen),
                        Qt::AlignCenter | Qt::TextWordWrap | atajo, palette(), isEnabled(),
                        text().simplified(), QPalette::ButtonText);
}
