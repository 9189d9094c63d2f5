/*
 * Finds the settings file the library reads and opens it in the editor. The path comes from the
 * library first and from the system's default second, and an empty path or an editor that does not
 * start ends in a box instead.
 */
#include "functions/RutaConfiguracion.h"

#include <QDir>

void abreConfiguracion(ImpresoraFiscal &impresora, AbridorTexto &abridor, Mensajes &mensajes,
                       QWidget *dueno)
{
    const QString ruta = rutaConfiguracionKorvfi32(impresora);
    if (ruta.isEmpty()) {
        mensajes.avisa(QStringLiteral("La biblioteca de la impresora fiscal no indica dónde está "
                                      "su archivo de configuración."));
        return;
    }
    // Whether the file exists is the editor's concern: it offers to create it.
    if (!abridor.abre(ruta, dueno))
        mensajes.avisa(QStringLiteral("No se pudo iniciar el editor de texto. Abra a mano el "
                                      "archivo de configuración de la impresora fiscal:\n\n%1")
                           .arg(QDir::toNativeSeparators(ruta)));
}

QString rutaConfiguracionKorvfi32(ImpresoraFiscal &impresora)
{
    // The fallback applies only when the library gives no value at all; an empty path it does give
    // is kept, and abreConfiguracion then shows its first box.
    return impresora.rutaConfiguracion().value_or(rutaConfiguracionSistema());
}

QString rutaConfiguracionWindows(bool wow64, const QString &carpetaWindows)
{
    if (wow64)
        return QDir::toNativeSeparators(carpetaWindows) +
               QStringLiteral("\\SysWOW64\\korvfi32.ini");
    // Fixed by the library, whatever the actual Windows folder.
    return QStringLiteral("C:\\windows\\system32\\korvfi32.ini");
}
