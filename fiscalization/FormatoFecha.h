#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

// "dd/mm/yyyy hh:MM:ss ampm" with the locale's separators and AM/PM texts, 12-hour clock.
QString fechaParaConfirmar(const QDateTime &instante, const QLocale &local);

// "ddmmyyhhMMss", 24-hour clock, as the printer takes it.
QByteArray fechaParaImpresora(const QDateTime &instante);
