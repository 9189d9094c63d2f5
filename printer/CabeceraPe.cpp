#include "printer/CabeceraPe.h"

#include <QBuffer>
#include <QFile>

#include <optional>

namespace {

constexpr quint16 maquinaX86 = 0x14c;
constexpr quint16 maquinaX64 = 0x8664;
constexpr quint16 maquinaArm64 = 0xaa64;
constexpr quint16 esBiblioteca = 0x2000;
constexpr quint16 formatoPe32 = 0x10b;
constexpr quint16 formatoPe32Mas = 0x20b;
constexpr qint64 tamanoDos = 64;
constexpr qint64 tamanoCoff = 20;
// A PE32 optional header up to its second data directory, the import table's.
constexpr qint64 tamanoOpcionalLeido = 112;
constexpr qint64 tamanoSeccion = 40;
constexpr qint64 tamanoImportacion = 20;
// A hostile file could claim any count or length, or be gigabytes long; a real DLL has a
// handful of sections, imports a few dozen DLLs and names each within MAX_PATH.
constexpr int maximoSecciones = 96;
constexpr int maximoImportaciones = 4096;
constexpr qint64 maximoNombre = 260;
constexpr qint64 maximoLeido = 64 * 1024;

// Bytes read from the file, with little-endian reads that fail, rather than read past the end,
// on a short block.
class Bloque
{
public:
    explicit Bloque(QByteArray datos = {}) : datos_(std::move(datos)) {}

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
    const QByteArray &datos() const { return datos_; }

private:
    QByteArray datos_;
};

// Reads at an offset, each read bounded and all of them together too, whatever the file's size.
class Lector
{
public:
    explicit Lector(QIODevice &archivo) : archivo_(archivo), tamano_(archivo.size()) {}

    // Up to `bytes` at `posicion`: fewer at the end of the file or of what may still be read.
    Bloque lee(qint64 posicion, qint64 bytes)
    {
        bytes = qMin(bytes, restante_);
        if (posicion < 0 || posicion >= tamano_ || bytes <= 0 || !archivo_.seek(posicion))
            return Bloque();
        Bloque bloque(archivo_.read(bytes));
        restante_ -= bloque.datos().size();
        return bloque;
    }

    // A zero-terminated name, or nothing when it runs off the end or is longer than any real one.
    std::optional<QString> nombre(qint64 posicion)
    {
        const QByteArray datos = lee(posicion, maximoNombre).datos();
        const qsizetype fin = datos.indexOf('\0');
        if (fin < 0)
            return std::nullopt;
        return QString::fromLatin1(datos.first(fin));
    }

private:
    QIODevice &archivo_;
    const qint64 tamano_;
    qint64 restante_ = maximoLeido;
};

// The file offset of a virtual address, through the section that holds it.
std::optional<qint64> posicionDe(const Bloque &secciones, quint32 rva)
{
    for (qint64 seccion = 0; seccion + tamanoSeccion <= secciones.datos().size();
         seccion += tamanoSeccion) {
        const quint32 tamanoVirtual = *secciones.u32(seccion + 8);
        const quint32 direccion = *secciones.u32(seccion + 12);
        const quint32 tamanoCrudo = *secciones.u32(seccion + 16);
        const quint32 crudo = *secciones.u32(seccion + 20);
        // Windows' loader takes the raw size of a section that gives no virtual size.
        const quint32 tamano = tamanoVirtual ? tamanoVirtual : tamanoCrudo;
        if (rva >= direccion && rva - direccion < tamano)
            return qint64(crudo) + (rva - direccion);
    }
    return std::nullopt;
}

QStringList importaciones(Lector &lector, const Bloque &secciones, quint32 rvaTabla)
{
    QStringList nombres;
    const auto tabla = posicionDe(secciones, rvaTabla);
    for (int i = 0; tabla && i < maximoImportaciones; ++i) {
        const auto rvaNombre = lector.lee(*tabla + i * tamanoImportacion + 12, 4).u32(0);
        if (!rvaNombre || *rvaNombre == 0)
            break;
        const auto posicion = posicionDe(secciones, *rvaNombre);
        const auto nombre = posicion ? lector.nombre(*posicion) : std::nullopt;
        if (!nombre)
            break;
        nombres << *nombre;
    }
    return nombres;
}

} // namespace

CabeceraPe leeCabeceraPe(QIODevice &archivo)
{
    Lector lector(archivo);
    CabeceraPe cabecera;
    const Bloque dos = lector.lee(0, tamanoDos);
    const auto desplazamiento = dos.u32(0x3c);
    if (!dos.datos().startsWith("MZ") || !desplazamiento)
        return cabecera;
    const Bloque pe = lector.lee(*desplazamiento, 4 + tamanoCoff + tamanoOpcionalLeido);
    if (!pe.datos().startsWith(QByteArray("PE\0\0", 4)))
        return cabecera;
    const qint64 coff = 4;
    const auto maquina = pe.u16(coff);
    const auto cuantas = pe.u16(coff + 2);
    const auto tamanoOpcional = pe.u16(coff + 16);
    const auto caracteristicas = pe.u16(coff + 18);
    const qint64 opcional = coff + tamanoCoff;
    const auto formato = pe.u16(opcional);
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
    const auto directorios = pe.u32(opcional + 92);
    const auto rvaImportaciones = pe.u32(opcional + 96 + 8);
    if (!directorios || *directorios < 2 || !rvaImportaciones || *rvaImportaciones == 0)
        return cabecera;
    const Bloque secciones = lector.lee(*desplazamiento + opcional + *tamanoOpcional,
                                        qMin(int(*cuantas), maximoSecciones) * tamanoSeccion);
    cabecera.importa = importaciones(lector, secciones, *rvaImportaciones);
    return cabecera;
}

CabeceraPe leeCabeceraPe(const QByteArray &imagen)
{
    QBuffer archivo;
    archivo.setData(imagen);
    archivo.open(QIODevice::ReadOnly);
    return leeCabeceraPe(archivo);
}

CabeceraPe leeCabeceraPe(const QString &ruta)
{
    QFile archivo(ruta);
    // Unbuffered, so that each read takes from the file only the bytes asked for.
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return leeCabeceraPe(archivo);
}
