#include "fiscalization/RegistroArchivo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <array>

namespace {

// Far above any record; anything bigger is not one.
constexpr qint64 tamanoMaximo = 4096;
const QFileDevice::Permissions soloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

const QByteArray zActivo = "si";
const QByteArray zInactivo = "no";

// One line each, in this order; every value percent-encoded, so any byte fits on a line.
constexpr std::array<const char *, 8> claves = {
    "serie", "ruc", "nombre", "direccion", "telefonos", "opcional", "hora_limite", "reporte_z",
};

std::array<QByteArray, claves.size()> valoresDe(const ProgramacionPendiente &programacion)
{
    const ArgumentosFiscalizacion &argumentos = programacion.argumentos;
    return {programacion.serie.toUtf8(),
            argumentos.ruc,
            argumentos.nombre,
            argumentos.direccion,
            argumentos.telefonos,
            argumentos.opcional,
            argumentos.horaLimite,
            argumentos.reporteZ == ReporteZAutomatico::Activo ? zActivo : zInactivo};
}

std::optional<std::array<QByteArray, claves.size()>> valoresLeidos(const QByteArray &texto)
{
    const QList<QByteArray> lineas = texto.split('\n');
    // Each line ended by its line feed: the last piece is empty.
    if (lineas.size() != qsizetype(claves.size()) + 1 || !lineas.last().isEmpty())
        return std::nullopt;
    std::array<QByteArray, claves.size()> valores;
    for (size_t i = 0; i < claves.size(); ++i) {
        const QByteArray prefijo = QByteArray(claves[i]) + '=';
        if (!lineas[qsizetype(i)].startsWith(prefijo))
            return std::nullopt;
        valores[i] = QByteArray::fromPercentEncoding(lineas[qsizetype(i)].mid(prefijo.size()));
    }
    return valores;
}

} // namespace

QByteArray textoDe(const ProgramacionPendiente &programacion)
{
    const auto valores = valoresDe(programacion);
    QByteArray texto;
    for (size_t i = 0; i < claves.size(); ++i)
        texto += QByteArray(claves[i]) + '=' + valores[i].toPercentEncoding() + '\n';
    return texto;
}

std::optional<ProgramacionPendiente> programacionLeida(const QByteArray &texto)
{
    const auto valores = valoresLeidos(texto);
    if (!valores || ((*valores)[7] != zActivo && (*valores)[7] != zInactivo))
        return std::nullopt;
    ProgramacionPendiente programacion;
    programacion.serie = QString::fromUtf8((*valores)[0]);
    ArgumentosFiscalizacion &argumentos = programacion.argumentos;
    argumentos.ruc = (*valores)[1];
    argumentos.nombre = (*valores)[2];
    argumentos.direccion = (*valores)[3];
    argumentos.telefonos = (*valores)[4];
    argumentos.opcional = (*valores)[5];
    argumentos.horaLimite = (*valores)[6];
    argumentos.reporteZ =
        (*valores)[7] == zActivo ? ReporteZAutomatico::Activo : ReporteZAutomatico::Inactivo;
    return programacion;
}

RegistroArchivo::RegistroArchivo(const QString &carpeta) : carpeta_(carpeta) {}

QString RegistroArchivo::archivoDe(const QString &serie) const
{
    // Any character a serial may hold makes a valid file name.
    return carpeta_ + QStringLiteral("/programacion-") +
           QString::fromLatin1(serie.toUtf8().toHex()) + QStringLiteral(".txt");
}

bool RegistroArchivo::guarda(const ProgramacionPendiente &programacion)
{
    if (carpeta_.isEmpty() || !QDir().mkpath(carpeta_))
        return false;
    QSaveFile archivo(archivoDe(programacion.serie));
    // The temporary file is the one these permissions reach; the rename keeps them.
    if (!archivo.open(QIODevice::WriteOnly) || !archivo.setPermissions(soloDueno))
        return false;
    const QByteArray texto = textoDe(programacion);
    // commit() syncs the data to disk before the rename.
    return archivo.write(texto) == texto.size() && archivo.commit();
}

std::optional<ProgramacionPendiente> RegistroArchivo::busca(const QString &serie)
{
    if (carpeta_.isEmpty())
        return std::nullopt;
    QFile archivo(archivoDe(serie));
    if (!archivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray texto = archivo.read(tamanoMaximo + 1);
    if (texto.size() > tamanoMaximo)
        return std::nullopt;
    const std::optional<ProgramacionPendiente> leida = programacionLeida(texto);
    // A file renamed by hand into another serial's name says nothing of this printer.
    if (!leida || leida->serie != serie)
        return std::nullopt;
    return leida;
}

void RegistroArchivo::quita(const QString &serie)
{
    if (!carpeta_.isEmpty())
        QFile::remove(archivoDe(serie));
}

QString RegistroArchivo::lugar() const
{
    return QDir::toNativeSeparators(carpeta_);
}
