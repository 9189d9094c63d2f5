#include "app/TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void instalaTraduccionQt()
{
    auto *traductor = new QTranslator(QCoreApplication::instance());
    // Built into the program where Qt has no translations folder (the static Windows build);
    // otherwise Qt's own, from the system's package.
    for (const QString &carpeta :
         {QStringLiteral(":/traducciones"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (traductor->load(QStringLiteral("qtbase_es"), carpeta)) {
            QCoreApplication::installTranslator(traductor);
            return;
        }
    }
    delete traductor;
}
