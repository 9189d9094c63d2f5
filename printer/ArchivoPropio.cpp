#include "printer/ArchivoPropio.h"

#include <QCoreApplication>

#include <atomic>
#include <utility>

QString Hallazgo::descripcion() const
{
    switch (tipo) {
    case Tipo::Usable:
        return QStringLiteral("un archivo del programa");
    case Tipo::Ausente:
        return QStringLiteral("nada");
    case Tipo::Enlace:
        return QStringLiteral("un enlace simbólico");
    case Tipo::Fifo:
        return QStringLiteral("una tubería con nombre (FIFO)");
    case Tipo::Dispositivo:
        return QStringLiteral("un dispositivo");
    case Tipo::Socket:
        return QStringLiteral("un socket");
    case Tipo::Carpeta:
        return QStringLiteral("una carpeta");
    case Tipo::Archivo:
        return QStringLiteral("un archivo y no una carpeta");
    case Tipo::ArchivoAjeno:
        return QStringLiteral("un archivo de otro usuario");
    case Tipo::ArchivoAbierto:
        return QStringLiteral("un archivo que otros usuarios pueden modificar");
    case Tipo::CarpetaAjena:
        return QStringLiteral("una carpeta de otro usuario");
    case Tipo::CarpetaAbierta:
        return QStringLiteral("una carpeta en la que otros usuarios pueden escribir");
    case Tipo::VariosNombres:
        return QStringLiteral("un archivo con más de un nombre (un enlace duro)");
    case Tipo::Grande:
        return QStringLiteral("un archivo de más de %1 bytes").arg(codigo);
    case Tipo::Ocupado:
        return QStringLiteral("un cerrojo que otra ventana del programa tiene tomado");
    case Tipo::Fallo:
        break;
    }
    return causa(codigo);
}

QString Hallazgo::motivo(const QString &ruta) const
{
    if (tipo == Tipo::Fallo)
        return QStringLiteral("No se pudo usar «%1»: %2.").arg(ruta, causa(codigo));
    if (tipo == Tipo::Ausente)
        return QStringLiteral("No existe «%1».").arg(ruta);
    return QStringLiteral("En «%1» hay %2.").arg(ruta, descripcion());
}

std::optional<Hallazgo> CarpetaPropia::impideUsar(const QString &nombre) const
{
    if (!estado_.usable())
        return estado_;
    if (!esNombre(nombre))
        return nombreInvalido();
    return std::nullopt;
}

QString CarpetaPropia::temporalDe(const QString &nombre)
{
    // The process's number tells processes apart, the counter calls; a name taken by a caller
    // that crashed with a number since reused makes the creation fail, never overwrites it.
    static std::atomic<unsigned> contador;
    return QStringLiteral("%1.%2-%3.tmp")
        .arg(nombre)
        .arg(QCoreApplication::applicationPid())
        .arg(contador.fetch_add(1));
}

Cerrojo::Cerrojo(Cerrojo &&otro) noexcept
    : hallazgo_(otro.hallazgo_), asa_(std::exchange(otro.asa_, -1))
{
}

Cerrojo &Cerrojo::operator=(Cerrojo &&otro) noexcept
{
    if (this != &otro) {
        suelta();
        hallazgo_ = otro.hallazgo_;
        asa_ = std::exchange(otro.asa_, -1);
    }
    return *this;
}

Cerrojo::~Cerrojo()
{
    suelta();
}
