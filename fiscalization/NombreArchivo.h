#pragma once

#include <QDateTime>
#include <QString>

// "informe-KV61000000001-20270104-091530.txt" for clase "informe" and extension "txt": what a
// file saved for one printer is named after. A serial's characters that no file name may hold
// become "_", and no serial at all "sin-serie".
QString nombreDeArchivo(const QString &clase, const QString &serie, const QDateTime &hora,
                        const QString &extension);
