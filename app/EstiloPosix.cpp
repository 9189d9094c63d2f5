#include "app/Estilo.h"

// Asked by its own name: the font configuration maps it to what is installed.
QString familiaVentana()
{
    return QStringLiteral("MS Sans Serif");
}
