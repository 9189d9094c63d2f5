#pragma once

#include <QString>

// Centres texto in a line of ancho characters with spaces, the extra one in front; a longer
// text is cut to ancho. The text is not trimmed: the operator's own spaces count.
QString Centra_Texto(const QString &texto, int ancho);
