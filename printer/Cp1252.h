#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Windows-1252, the code page of every text the printer library takes or gives.
namespace Cp1252 {

// A text that has a character the code page lacks; it would otherwise reach the printer as "?".
class ErrorCodificacion : public std::runtime_error
{
public:
    explicit ErrorCodificacion(const QString &caracter);

    // The character whole, a surrogate pair included.
    const QString &caracter() const { return caracter_; }

private:
    QString caracter_;
};

// The character as the operator can tell it: «中» (U+4E2D).
QString nombreDe(const QString &caracter);

bool representable(QChar caracter);
// Representable and not a control character. A field admits less: FiltroEntrada::admite.
bool imprimible(QChar caracter);

QByteArray codifica(const QString &texto); // throws ErrorCodificacion
QString decodifica(const QByteArray &bytes);

} // namespace Cp1252
