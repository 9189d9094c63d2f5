/*
 * Words the complaint about a library that loaded but lacks functions, naming the file and listing
 * what is missing.
 */
#include "printer/FalloCarga.h"

#include <QDir>

QString explicaFuncionesFaltantes(const QString &ruta, const QStringList &faltan)
{
    // One missing name takes the singular, any other count the plural.
    return QStringLiteral("La biblioteca de la impresora fiscal «%1» no tiene %2: %3.")
        .arg(QDir::toNativeSeparators(ruta),
             faltan.size() == 1 ? QStringLiteral("la función") : QStringLiteral("las funciones"),
             faltan.join(QStringLiteral(", ")));
}
