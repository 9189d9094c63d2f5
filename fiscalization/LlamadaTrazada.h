#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// One library call as support reads it afterwards.
struct LlamadaTrazada
{
    QString funcion{};
    // As sent, each already shown as text: a string quoted, a number bare, the key as ****.
    QStringList argumentos{};
    // Nothing for a call that gave no code: it threw, or it is not one of the twelve.
    std::optional<int> codigo{};
    QStringList leido{}; // each buffer a read filled, quoted
    QString fallo{};     // what a call that threw said
    qint64 milisegundos = 0;
};

// What every trace shows in place of the key.
inline const QString claveOculta = QStringLiteral("****");

// A text as sent or read, from its Windows-1252 bytes, quoted; a quote, a backslash and any
// control character escaped, so that whatever a library answers stays on its one line.
QString textoTrazado(const QByteArray &bytes);
QString textoTrazado(const QString &texto);

// One line, with the local time of the call to the millisecond:
// 2027-01-04 09:15:30.120 Korvelan_FI_RUCDV("8-123-456", "12", ****): código -6, rechazado:
// Impresora colgada o desconectada; 1003 ms
QString lineaDe(const QDateTime &hora, const LlamadaTrazada &llamada);

// "2027-01-04 09:15:30.120", the stamp every line of a trace or a log begins with.
QString sello(const QDateTime &hora);

// What a code means, from the return-code table.
QString significadoTrazado(int codigo);
