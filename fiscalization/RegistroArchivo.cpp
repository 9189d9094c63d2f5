#include "fiscalization/RegistroArchivo.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include <array>

namespace {

// Far above any record; anything bigger is not one.
constexpr qint64 tamanoMaximo = 4096;
const QFileDevice::Permissions soloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

const QByteArray zActivo = "si";
const QByteArray zInactivo = "no";

// One line each, in this order; every value percent-encoded, so any byte fits on a line.
constexpr std::array<const char *, 9> claves = {
    "serie",    "ruc",         "nombre",    "direccion",  "telefonos",
    "opcional", "hora_limite", "reporte_z", "respuestas",
};

// "3:1,4:-27": each step answered, with its code.
QByteArray respuestasEscritas(const QMap<int, int> &respuestas)
{
    QList<QByteArray> partes;
    for (auto respuesta = respuestas.cbegin(); respuesta != respuestas.cend(); ++respuesta)
        partes.append(QByteArray::number(respuesta.key()) + ':' +
                      QByteArray::number(respuesta.value()));
    return partes.join(',');
}

std::optional<QMap<int, int>> respuestasLeidas(const QByteArray &texto)
{
    QMap<int, int> respuestas;
    for (const QByteArray &parte : texto.split(',')) {
        if (parte.isEmpty())
            continue;
        const QList<QByteArray> pasoYCodigo = parte.split(':');
        bool pasoLeido = false;
        bool codigoLeido = false;
        const int paso = pasoYCodigo.value(0).toInt(&pasoLeido);
        const int codigo = pasoYCodigo.value(1).toInt(&codigoLeido);
        if (pasoYCodigo.size() != 2 || !pasoLeido || !codigoLeido)
            return std::nullopt;
        respuestas.insert(paso, codigo);
    }
    return respuestas;
}

std::array<QByteArray, claves.size()> valoresDe(const ProgramacionPendiente &programacion)
{
    return {programacion.serie.toUtf8(),
            programacion.ruc,
            programacion.nombre,
            programacion.direccion,
            programacion.telefonos,
            programacion.opcional,
            programacion.horaLimite,
            programacion.reporteZ == ReporteZAutomatico::Activo ? zActivo : zInactivo,
            respuestasEscritas(programacion.respuestas)};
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
    const std::optional<QMap<int, int>> respuestas = respuestasLeidas((*valores)[8]);
    if (!respuestas)
        return std::nullopt;
    ProgramacionPendiente programacion;
    programacion.serie = QString::fromUtf8((*valores)[0]);
    programacion.ruc = (*valores)[1];
    programacion.nombre = (*valores)[2];
    programacion.direccion = (*valores)[3];
    programacion.telefonos = (*valores)[4];
    programacion.opcional = (*valores)[5];
    programacion.horaLimite = (*valores)[6];
    programacion.reporteZ =
        (*valores)[7] == zActivo ? ReporteZAutomatico::Activo : ReporteZAutomatico::Inactivo;
    programacion.respuestas = *respuestas;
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

RegistroHallado RegistroArchivo::busca(const QString &serie)
{
    if (carpeta_.isEmpty())
        return {};
    QFile archivo(archivoDe(serie));
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    const QString nombrado = QDir::toNativeSeparators(archivo.fileName());
    const QByteArray texto = archivo.read(tamanoMaximo + 1);
    const std::optional<ProgramacionPendiente> leida =
        texto.size() > tamanoMaximo ? std::nullopt : programacionLeida(texto);
    if (!leida) {
        return {RegistroHallado::Estado::Inutilizable,
                {},
                QStringLiteral("El registro %1 no es uno que este programa haya escrito.")
                    .arg(nombrado)};
    }
    // A file renamed by hand into another serial's name says nothing of this printer.
    if (leida->serie != serie) {
        return {RegistroHallado::Estado::Inutilizable,
                {},
                QStringLiteral("El registro %1 es de la impresora de serie %2.")
                    .arg(nombrado, leida->serie)};
    }
    return {RegistroHallado::Estado::Usable, *leida, {}};
}

void RegistroArchivo::quita(const QString &serie)
{
    if (!carpeta_.isEmpty())
        QFile::remove(archivoDe(serie));
}

namespace {

class ReservaArchivo : public ReservaImpresora
{
public:
    explicit ReservaArchivo(const QString &ruta) : cerrojo(ruta)
    {
        // Stale only once its process is gone, however long a programming takes.
        cerrojo.setStaleLockTime(0);
    }

    QLockFile cerrojo;
};

} // namespace

ReservaPedida RegistroArchivo::reserva(const QString &serie)
{
    const QString motivo = QStringLiteral("No se pudo reservar la impresora en %1.").arg(lugar());
    if (carpeta_.isEmpty() || !QDir().mkpath(carpeta_))
        return {ReservaPedida::Estado::Imposible, nullptr, motivo};
    auto reserva = std::make_unique<ReservaArchivo>(archivoDe(serie) + QStringLiteral(".lock"));
    if (reserva->cerrojo.tryLock(0))
        return {ReservaPedida::Estado::Hecha, std::move(reserva), {}};
    if (reserva->cerrojo.error() == QLockFile::LockFailedError)
        return {ReservaPedida::Estado::Ocupada, nullptr, {}};
    return {ReservaPedida::Estado::Imposible, nullptr, motivo};
}

QString RegistroArchivo::lugar() const
{
    return QDir::toNativeSeparators(carpeta_);
}
