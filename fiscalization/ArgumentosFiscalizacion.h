#pragma once

#include "fiscalization/DatosFiscalizacion.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <stdexcept>

// What every new printer gets besides its taxpayer's data.
namespace ajustesFijos {
constexpr const char *comprobante = "no importa";
constexpr const char *moneda = "B/";
constexpr std::array<const char *, 3> alicuotas = {"0700", "1000", "1500"};
} // namespace ajustesFijos

enum class ReporteZAutomatico
{
    Activo,
    Inactivo
};

// What a programming writes besides the DV and the key, as the very bytes it sends: all that a
// record of it may keep.
struct DatosProgramados
{
    QByteArray ruc;
    QByteArray nombre; // the four header lines, without their line feeds
    QByteArray direccion;
    QByteArray telefonos;
    QByteArray opcional;
    QByteArray horaLimite;
    ReporteZAutomatico reporteZ = ReporteZAutomatico::Inactivo;

    std::array<QByteArray, 4> lineasCliche() const;
    // The four lines, each ended by a line feed.
    QByteArray cliche() const;
    // As the printer's read of its header answers it once this header is stored: the lines
    // padded to the line's width, one after the other, cut to what the read holds.
    QByteArray clicheLeido() const;

    bool operator==(const DatosProgramados &) const = default;
};

// Every argument of the sequence as the very bytes it sends, built before the first one goes
// out, so no text can turn out unencodable halfway through the fiscal memory.
struct ArgumentosFiscalizacion : DatosProgramados
{
    QByteArray dv;
    QByteArray clave;
};

// The printer's flag is inverted: 0 turns the automatic Z report on.
int indicadorReporteZ(ReporteZAutomatico reporteZ);

// One field whose text reaches the printer, in the order the fields are checked and encoded.
struct CampoFiscalizacion
{
    QString DatosFiscalizacion::*dato;
    QByteArray ArgumentosFiscalizacion::*argumento;
    const char *etiqueta; // as its label reads, to name it in a message
    const char *siFalta;  // the message when it is empty; null when it may be
};

inline const std::array<CampoFiscalizacion, 8> camposFiscalizacion = {{
    {&DatosFiscalizacion::ruc, &ArgumentosFiscalizacion::ruc, "RUC", "Debe colocar un RUC"},
    {&DatosFiscalizacion::dv, &ArgumentosFiscalizacion::dv, "DV", "Debe colocar un DV"},
    {&DatosFiscalizacion::clave, &ArgumentosFiscalizacion::clave, "Clave",
     "Debe colocar una Clave"},
    {&DatosFiscalizacion::nombre, &ArgumentosFiscalizacion::nombre, "Razón social",
     "Debe colocar un Razón social"},
    {&DatosFiscalizacion::direccion, &ArgumentosFiscalizacion::direccion, "Dirección fiscal",
     "Debe colocar un Dirección"},
    {&DatosFiscalizacion::telefonos, &ArgumentosFiscalizacion::telefonos, "Teléfonos",
     "Debe colocar un teléfono"},
    {&DatosFiscalizacion::opcional, &ArgumentosFiscalizacion::opcional, "Información opcional",
     nullptr},
    {&DatosFiscalizacion::horaLimite, &ArgumentosFiscalizacion::horaLimite, "Límite de horas",
     nullptr},
}};

// The RUC field's length; each header line's is the printer's line width.
constexpr int limiteRuc = 25;
// The automatic Z report's hour limit, sent as two digits ("05").
constexpr int horaLimiteMaxima = 22;

// What a field whose text reaches the printer admits, typed or read back from a record: printable
// Windows-1252, less the soft hyphen and the no-break space, since the one prints nothing and the
// other a space that no one can tell from a plain one.
bool admiteEnCampo(QChar caracter);

// A field holds a character the code page lacks; the message names both.
class CampoNoCodificable : public std::runtime_error
{
public:
    CampoNoCodificable(const QString &campo, const QString &caracter);

    QString aviso() const { return QString::fromUtf8(what()); }
};

ArgumentosFiscalizacion
codificaArgumentos(const DatosFiscalizacion &datos); // throws CampoNoCodificable
