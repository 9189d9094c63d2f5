#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <stdexcept>

struct DatosFiscalizacion;

// What every new printer gets besides its taxpayer's data.
namespace ajustesFijos {
constexpr const char *comprobante = "no importa";
constexpr const char *moneda = "B/";
constexpr std::array<const char *, 3> alicuotas = {"0700", "1000", "1500"};
} // namespace ajustesFijos

// Every argument of the sequence as the very bytes it sends, built before the first one goes
// out, so no text can turn out unencodable halfway through the fiscal memory.
struct ArgumentosFiscalizacion
{
    QByteArray ruc;
    QByteArray dv;
    QByteArray clave;
    std::array<QByteArray, 4> lineasCliche; // without their line feeds
    int reporteZAutomatico = 1;             // 0 turns it on, 1 off
    QByteArray horaLimite;

    // The four lines, each ended by a line feed.
    QByteArray cliche() const;
};

// A field holds a character the code page lacks; the message names both.
class CampoNoCodificable : public std::runtime_error
{
public:
    CampoNoCodificable(const QString &campo, const QString &caracter);

    QString aviso() const { return QString::fromUtf8(what()); }
};

ArgumentosFiscalizacion
codificaArgumentos(const DatosFiscalizacion &datos); // throws CampoNoCodificable
