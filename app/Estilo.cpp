#include "app/Estilo.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

constexpr int altoLetraCampos = 13;
constexpr qreal contrasteDeTexto = 4.5;

qreal luminancia(const QColor &color)
{
    auto lineal = [](qreal canal) {
        return canal <= 0.04045 ? canal / 12.92 : std::pow((canal + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineal(color.redF()) + 0.7152 * lineal(color.greenF()) +
           0.0722 * lineal(color.blueF());
}

QColor mezcla(const QColor &desde, const QColor &hacia, qreal parte)
{
    auto canal = [&](int uno, int otro) { return qRound(uno + (otro - uno) * parte); };
    return QColor(canal(desde.red(), hacia.red()), canal(desde.green(), hacia.green()),
                  canal(desde.blue(), hacia.blue()));
}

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

qreal contraste(const QColor &uno, const QColor &otro)
{
    const qreal una = luminancia(uno);
    const qreal otra = luminancia(otro);
    return (std::max(una, otra) + 0.05) / (std::min(una, otra) + 0.05);
}

QColor legibleSobre(const QColor &deseado, const QColor &fondo)
{
    // Black or white always reaches it: whichever contrasts more reaches at least 4.58:1.
    const QColor extremo = contraste(Qt::black, fondo) > contraste(Qt::white, fondo)
                               ? QColor(Qt::black)
                               : QColor(Qt::white);
    constexpr int pasos = 50;
    for (int paso = 0; paso < pasos; ++paso) {
        const QColor probado = mezcla(deseado, extremo, qreal(paso) / pasos);
        if (contraste(probado, fondo) >= contrasteDeTexto)
            return probado;
    }
    return extremo;
}
