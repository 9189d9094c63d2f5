/*
 * Builds the progress texts; only a programming step sets graba.
 */
#include "fiscalization/Avance.h"

Tarea lecturaImpresora()
{
    return {QStringLiteral("Leyendo la impresora…")};
}

Tarea pasoDeProgramacion(qsizetype numero, qsizetype total, const QString &nombre)
{
    // The name goes in last, so a "%1" inside it stays untouched.
    return {QStringLiteral("Programando la impresora: paso %1 de %2 (%3)")
                .arg(numero)
                .arg(total)
                .arg(nombre),
            true};
}
