#include "app/Identificacion.h"

#include "app/Aplicacion.h"

#include <QSysInfo>

namespace {

QStringList programaYSistema()
{
    return {QStringLiteral("Programa: %1 %2")
                .arg(Aplicacion::titulo(), QStringLiteral(FISCALIZADOR_VERSION)),
            QStringLiteral("Sistema: %1 (%2 %3, %4)")
                .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(),
                     QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture())};
}

} // namespace

QStringList identificacion(const ArchivoBiblioteca &biblioteca)
{
    return programaYSistema() << QStringLiteral("Biblioteca cargada: ") + descripcionDe(biblioteca);
}

QStringList identificacionSinBiblioteca(const QString &motivo)
{
    QString enUnaLinea = motivo.simplified();
    return programaYSistema() << QStringLiteral("Biblioteca no cargada: ") + enUnaLinea;
}
