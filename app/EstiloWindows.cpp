#include "app/Estilo.h"

// Its TrueType successor, as Windows maps its own dialog font: there "MS Sans Serif" is a bitmap
// font of a few sizes, scaled badly or swapped for another face at 125 % and 150 %.
QString familiaVentana()
{
    return QStringLiteral("Microsoft Sans Serif");
}
