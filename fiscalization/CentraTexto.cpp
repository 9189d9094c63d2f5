/*
 * Shares the spare width between both sides of the text, or cuts a text that is too long.
 */
#include "fiscalization/CentraTexto.h"

QString Centra_Texto(const QString &texto, int ancho)
{
    const qsizetype largo = texto.size();
    if (ancho < largo)
        return texto.left(ancho);
    // Integer division leaves the odd space for the front: 3 characters in 8 give 2 behind and 3
    // in front.
    const qsizetype detras = (ancho - largo) / 2;
    const qsizetype delante = ancho - largo - detras;
    return QString(delante, QLatin1Char(' ')) + texto + QString(detras, QLatin1Char(' '));
}
