#include "functions/AbridorSistema.h"

#include <QDesktopServices>
#include <QUrl>

// False, among others, on a desktop without a launcher.
bool AbridorSistema::abre(const QString &ruta, QWidget *)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}
