#include "fiscalization/DiarioArchivo.h"

#include <QDir>

namespace {

const QString formatoDelDia = QStringLiteral("yyyy-MM-dd");

#ifdef Q_OS_WIN
// For Notepad before Windows 10, which shows a file of bare line feeds as one line.
const QByteArray finDeLinea = "\r\n";
#else
const QByteArray finDeLinea = "\n";
#endif

} // namespace

DiarioArchivo::DiarioArchivo(const QString &carpeta, const QDate &hoy)
    : carpeta_(carpeta), propia_(carpeta)
{
    quitaLosViejos(hoy);
}

QString DiarioArchivo::nombreDelDia(const QDate &dia)
{
    return dia.toString(formatoDelDia) + QStringLiteral(".txt");
}

// Only names the log gives its files, read back as the same date: anything else put there stays.
void DiarioArchivo::quitaLosViejos(const QDate &hoy)
{
    if (!propia_.estado().usable())
        return;
    const QDate limite = hoy.addDays(-diasGuardados);
    const QStringList nombres =
        QDir(carpeta_).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden);
    for (const QString &nombre : nombres) {
        const QDate dia = QDate::fromString(nombre.left(10), formatoDelDia);
        if (dia.isValid() && nombreDelDia(dia) == nombre && dia < limite)
            propia_.quita(nombre);
    }
}

bool DiarioArchivo::anota(const QDateTime &hora, const QString &linea)
{
    return propia_.anade(nombreDelDia(hora.date()), linea.toUtf8() + finDeLinea).usable();
}

QString DiarioArchivo::lugar() const
{
    return QDir::toNativeSeparators(carpeta_);
}
