/*
 * Explains a failed load outside Windows by putting the loader's own text below a sentence that
 * says where the library was looked for.
 */
#include "printer/FalloCarga.h"

#include <QFileInfo>

QString explicaFalloCarga(const QString &junto, const QString &ruta, const QString &errorSistema)
{
    // When the two paths differ, the text also names the system's library paths.
    const QString motivo =
        ruta == junto
            ? QStringLiteral("No se pudo cargar la biblioteca de la impresora fiscal «%1».")
                  .arg(junto)
            : QStringLiteral("No se pudo cargar la biblioteca de la impresora fiscal «%1», que "
                             "debe estar junto al programa, en «%2», o en las rutas de "
                             "bibliotecas del sistema.")
                  .arg(QFileInfo(junto).fileName(), junto);
    return motivo + QStringLiteral("\n\n") + errorSistema;
}
