#pragma once

#include "fiscalization/Diario.h"
#include "printer/ArchivoPropio.h"

#include <QDate>
#include <QString>

// The day's log, AAAA-MM-DD.txt in a folder of the program's own: each line appended and synced
// as it comes, in a file of the user's alone, never through a link.
class DiarioArchivo : public Diario
{
public:
    // Removes the days older than diasGuardados before hoy, and no other file.
    DiarioArchivo(const QString &carpeta, const QDate &hoy);

    bool anota(const QDateTime &hora, const QString &linea) override;
    QString lugar() const override;

    static constexpr int diasGuardados = 30;
    static QString nombreDelDia(const QDate &dia);

private:
    void quitaLosViejos(const QDate &hoy);

    QString carpeta_;
    CarpetaPropia propia_;
};
