#include "fiscalization/NombreArchivo.h"

QString nombreDeArchivo(const QString &clase, const QString &serie, const QDateTime &hora,
                        const QString &extension)
{
    QString nombre = serie.isEmpty() ? QStringLiteral("sin-serie") : serie;
    for (QChar &caracter : nombre) {
        if (!(caracter.isLetterOrNumber() && caracter.unicode() < 0x80) && caracter != u'-')
            caracter = u'_';
    }
    return QStringLiteral("%1-%2-%3.%4")
        .arg(clase, nombre, hora.toString(QStringLiteral("yyyyMMdd-HHmmss")), extension);
}
