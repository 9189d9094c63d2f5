#include "printer/CabeceraPe.h"

#include <QFile>

#include <optional>

namespace {

constexpr quint16 maquinaX86 = 0x14c;
constexpr quint16 maquinaX64 = 0x8664;
constexpr quint16 maquinaArm64 = 0xaa64;
constexpr quint16 esBiblioteca = 0x2000;
constexpr quint16 formatoPe32 = 0x10b;
constexpr quint16 formatoPe32Mas = 0x20b;
constexpr qsizetype tamanoCoff = 20;
constexpr qsizetype tamanoSeccion = 40;
constexpr qsizetype tamanoImportacion = 20;

// Little-endian reads that fail, rather than read past the end, on a short or hostile file.
class Lector
{
public:
    explicit Lector(const QByteArray &datos) : datos_(datos) {}

    std::optional<quint32> lee(qint64 posicion, int bytes) const
    {
        if (posicion < 0 || posicion + bytes > datos_.size())
            return std::nullopt;
        quint32 valor = 0;
        for (int i = bytes - 1; i >= 0; --i)
            valor = valor << 8 | quint8(datos_[posicion + i]);
        return valor;
    }
    std::optional<quint32> u16(qint64 posicion) const { return lee(posicion, 2); }
    std::optional<quint32> u32(qint64 posicion) const { return lee(posicion, 4); }

    // A zero-terminated name, or nothing when it runs off the end of the file.
    std::optional<QString> nombre(qint64 posicion) const
    {
        if (posicion < 0 || posicion >= datos_.size())
            return std::nullopt;
        const qsizetype fin = datos_.indexOf('\0', posicion);
        if (fin < 0)
            return std::nullopt;
        return QString::fromLatin1(datos_.mid(posicion, fin - posicion));
    }

private:
    const QByteArray &datos_;
};

struct Secciones
{
    qint64 tabla = 0;
    int cuantas = 0;
};

// The file offset of a virtual address, through the section that holds it.
std::optional<qint64> posicionDe(const Lector &lector, const Secciones &secciones, quint32 rva)
{
    for (int i = 0; i < secciones.cuantas; ++i) {
        const qint64 seccion = secciones.tabla + i * tamanoSeccion;
        const auto tamano = lector.u32(seccion + 8);
        const auto direccion = lector.u32(seccion + 12);
        const auto crudo = lector.u32(seccion + 20);
        if (!tamano || !direccion || !crudo)
            return std::nullopt;
        if (rva >= *direccion && rva - *direccion < *tamano)
            return qint64(*crudo) + (rva - *direccion);
    }
    return std::nullopt;
}

QStringList importaciones(const Lector &lector, const Secciones &secciones, quint32 rvaTabla)
{
    QStringList nombres;
    const auto tabla = posicionDe(lector, secciones, rvaTabla);
    // A hostile file could chain descriptors without end; a real one imports a few dozen.
    for (int i = 0; tabla && i < 4096; ++i) {
        const auto rvaNombre = lector.u32(*tabla + i * tamanoImportacion + 12);
        if (!rvaNombre || *rvaNombre == 0)
            break;
        const auto posicion = posicionDe(lector, secciones, *rvaNombre);
        const auto nombre = posicion ? lector.nombre(*posicion) : std::nullopt;
        if (!nombre)
            break;
        nombres << *nombre;
    }
    return nombres;
}

} // namespace

CabeceraPe leeCabeceraPe(const QByteArray &imagen)
{
    const Lector lector(imagen);
    CabeceraPe cabecera;
    const auto desplazamiento = lector.u32(0x3c);
    if (!imagen.startsWith("MZ") || !desplazamiento ||
        imagen.mid(*desplazamiento, 4) != QByteArray("PE\0\0", 4))
        return cabecera;
    const qint64 coff = qint64(*desplazamiento) + 4;
    const auto maquina = lector.u16(coff);
    const auto cuantas = lector.u16(coff + 2);
    const auto tamanoOpcional = lector.u16(coff + 16);
    const auto caracteristicas = lector.u16(coff + 18);
    const qint64 opcional = coff + tamanoCoff;
    const auto formato = lector.u16(opcional);
    if (!maquina || !cuantas || !tamanoOpcional || !caracteristicas || !formato ||
        !(*caracteristicas & esBiblioteca))
        return cabecera;
    if (*formato == formatoPe32Mas || *maquina == maquinaX64 || *maquina == maquinaArm64) {
        cabecera.tipo = CabeceraPe::Tipo::De64Bits;
        return cabecera;
    }
    if (*formato != formatoPe32 || *maquina != maquinaX86)
        return cabecera;
    cabecera.tipo = CabeceraPe::Tipo::Biblioteca32;
    // The second data directory of a PE32 optional header, the import table's.
    const auto directorios = lector.u32(opcional + 92);
    const auto rvaImportaciones = lector.u32(opcional + 96 + 8);
    const Secciones secciones{opcional + *tamanoOpcional, int(*cuantas)};
    if (directorios && *directorios > 1 && rvaImportaciones && *rvaImportaciones != 0)
        cabecera.importa = importaciones(lector, secciones, *rvaImportaciones);
    return cabecera;
}

CabeceraPe leeCabeceraPe(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return leeCabeceraPe(archivo.readAll());
}
