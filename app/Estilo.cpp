#include "app/Estilo.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace {

constexpr int altoLetraCampos = 13;

// Measured rather than asked: some monospaced fonts do not flag themselves as fixed-pitch.
bool anchoFijo(const QFont &letra)
{
    const QFontMetrics medidas(letra);
    return medidas.horizontalAdvance(QLatin1Char('i')) ==
           medidas.horizontalAdvance(QLatin1Char('W'));
}

} // namespace

QFont letraFija()
{
    QFont letra(QStringLiteral("Courier New"));
    letra.setPixelSize(altoLetraCampos);
    letra.setStyleHint(QFont::TypeWriter);
    if (anchoFijo(letra))
        return letra;
    letra = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    letra.setPixelSize(altoLetraCampos);
    if (anchoFijo(letra))
        return letra;
    // Wine, for one, answers both with a proportional font while it has monospaced ones.
    for (const QString &familia : QFontDatabase::families()) {
        QFont otra(familia);
        otra.setPixelSize(altoLetraCampos);
        if (QFontDatabase::isFixedPitch(familia) && anchoFijo(otra))
            return otra;
    }
    return letra;
}

QColor colorAlerta()
{
    return QColor(0xb0, 0x1c, 0x1c);
}
