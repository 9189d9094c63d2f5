/*
 * Writes an instant in two forms: a 12-hour text with the locale's separators for the operator to
 * confirm, and a fixed string of twelve digits for the printer. Both throw on an invalid instant
 * before formatting anything.
 */
#include "fiscalization/FormatoFecha.h"

#include <stdexcept>

namespace {

void exigeValido(const QDateTime &instante)
{
    if (!instante.isValid())
        throw std::runtime_error("El reloj del sistema no da una fecha y hora válidas");
}

QString dosCifras(int numero)
{
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

// The first character of a locale format that is not part of a field or a quote.
QChar separadorEn(const QString &formato, qsizetype desde, QChar siNoHay)
{
    // "d/M/yy" gives a slash and "dd.MM.yyyy" a full stop; a format with only letters, quotes and
    // spaces gives siNoHay.
    for (qsizetype i = desde; i < formato.size(); ++i) {
        const QChar caracter = formato[i];
        if (!caracter.isLetter() && caracter != QLatin1Char('\'') && !caracter.isSpace())
            return caracter;
    }
    return siNoHay;
}

QChar separadorFecha(const QLocale &local)
{
    return separadorEn(local.dateFormat(QLocale::ShortFormat), 0, QLatin1Char('/'));
}

QChar separadorHora(const QLocale &local)
{
    const QString formato = local.timeFormat(QLocale::ShortFormat);
    const qsizetype hora = formato.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    // Starting at the hour passes over punctuation ahead of it. Without an h, indexOf gives -1 and
    // the search starts at 0.
    return separadorEn(formato, qMax<qsizetype>(hora, 0), QLatin1Char(':'));
}

} // namespace

QString fechaParaConfirmar(const QDateTime &instante, const QLocale &local)
{
    exigeValido(instante);
    const QDate fecha = instante.date();
    const QTime hora = instante.time();
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hora12 = hora.hour() % 12 == 0 ? 12 : hora.hour() % 12;
    const QChar sf = separadorFecha(local);
    const QChar sh = separadorHora(local);
    return dosCifras(fecha.day()) + sf + dosCifras(fecha.month()) + sf +
           QStringLiteral("%1").arg(fecha.year(), 4, 10, QLatin1Char('0')) + QLatin1Char(' ') +
           dosCifras(hora12) + sh + dosCifras(hora.minute()) + sh + dosCifras(hora.second()) +
           QLatin1Char(' ') + (hora.hour() < 12 ? local.amText() : local.pmText());
}

QByteArray fechaParaImpresora(const QDateTime &instante)
{
    exigeValido(instante);
    const QDate fecha = instante.date();
    const QTime hora = instante.time();
    // Day 5, month 3, year 2031 at 14:07:09 gives "050331140709"; the hour stays in 24-hour form,
    // as no AM or PM follows.
    return (dosCifras(fecha.day()) + dosCifras(fecha.month()) + dosCifras(fecha.year() % 100) +
            dosCifras(hora.hour()) + dosCifras(hora.minute()) + dosCifras(hora.second()))
        .toLatin1();
}
