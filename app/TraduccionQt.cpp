#include "app/TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The details button of a box as the program names it: Qt's Spanish says "Mostrar los
// detalles...", with three full stops.
class DetallesDeCaja : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *contexto, const char *fuente, const char *, int) const override
    {
        if (qstrcmp(contexto, "QMessageBox") != 0)
            return QString();
        if (qstrcmp(fuente, "Show Details...") == 0)
            return QStringLiteral("Mostrar detalles…");
        if (qstrcmp(fuente, "Hide Details...") == 0)
            return QStringLiteral("Ocultar detalles…");
        return QString();
    }

    bool isEmpty() const override { return false; }
};

} // namespace

void instalaTraduccionQt()
{
    auto *traductor = new QTranslator(QCoreApplication::instance());
    // Built into the program where Qt has no translations folder (the static Windows build);
    // otherwise Qt's own, from the system's package.
    bool cargada = false;
    for (const QString &carpeta :
         {QStringLiteral(":/traducciones"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        cargada = traductor->load(QStringLiteral("qtbase_es"), carpeta);
        if (cargada)
            break;
    }
    if (cargada)
        QCoreApplication::installTranslator(traductor);
    else
        delete traductor;
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new DetallesDeCaja(QCoreApplication::instance()));
}
