#include "printer/BibliotecaKorvelan.h"

#include "printer/CargaBiblioteca.h"
#include "printer/FalloCarga.h"

#include <QDir>
#include <QFile>

namespace {

// What a __stdcall decoration counts: each argument in whole 4-byte slots of the 32-bit stack.
template <typename Retorno, typename... Argumentos>
constexpr int bytesDeArgumentos(Retorno(KORVFI32_CALL *)(Argumentos...))
{
    // Rounds each size up to a multiple of 4: a pointer and an int in a 32-bit build give 4 + 4 =
    // 8. The leading 0 is the answer for a function without arguments.
    return (0 + ... + int((sizeof(Argumentos) + 3) / 4 * 4));
}

template <typename Funcion> Funcion buscaFuncion(QLibrary &biblioteca, const char *nombre)
{
    // Funcion{} is a null pointer passed only for its type, from which the argument sizes are
    // deduced; nothing is called through it. The first exported name that resolves wins.
    for (const QByteArray &exportado : nombresExportados(nombre, bytesDeArgumentos(Funcion{}))) {
        if (const auto funcion =
                reinterpret_cast<Funcion>(biblioteca.resolve(exportado.constData())))
            return funcion;
    }
    return nullptr;
}

template <typename Funcion>
void resuelveUna(QLibrary &biblioteca, const char *nombre, Funcion &destino, QStringList &faltan)
{
    destino = buscaFuncion<Funcion>(biblioteca, nombre);
    if (!destino)
        faltan << QString::fromLatin1(nombre);
}

} // namespace

BibliotecaKorvelan::BibliotecaKorvelan(const QString &ruta) : biblioteca_(ruta) {}

std::unique_ptr<BibliotecaKorvelan> BibliotecaKorvelan::carga(const QString &carpetaPrograma,
                                                              QString &error)
{
    const QString junto = QDir(carpetaPrograma).filePath(nombreArchivoBiblioteca());
    const QString ruta = buscaBiblioteca(junto);
    std::unique_ptr<BibliotecaKorvelan> biblioteca(new BibliotecaKorvelan(ruta));
    if (!biblioteca->biblioteca_.load()) {
        error = explicaFalloCarga(junto, ruta, biblioteca->biblioteca_.errorString());
        return nullptr;
    }
    if (const QStringList faltan = biblioteca->resuelve(); !faltan.isEmpty()) {
        error = explicaFuncionesFaltantes(rutaCargada(biblioteca->ruta()), faltan);
        return nullptr;
    }
    biblioteca->archivo_ = identificaArchivo(rutaCargada(biblioteca->ruta()));
    biblioteca->rutaIni_ =
        buscaFuncion<decltype(rutaIni_)>(biblioteca->biblioteca_, "korvfi32_ini_path");
    return biblioteca;
}

std::optional<QString> BibliotecaKorvelan::rutaConfiguracion()
{
    // No value means the library has no such function; an empty string means it has one that did
    // not answer 1.
    if (!rutaIni_)
        return std::nullopt;
    QByteArray ruta(capacidadRutaIni, '\0');
    if (rutaIni_(ruta.data(), int(ruta.size())) != 1)
        return QString();
    // The library's own spelling of the path: the system's 8-bit code page, as its getenv gives it.
    return QFile::decodeName(ruta.constData());
}

QStringList BibliotecaKorvelan::resuelve()
{
    QStringList faltan;
// One token gives both the name to look up and the field to fill, so the two cannot drift apart.
// The search goes on after a miss, so faltan names every missing function at once.
#define KORVELAN_RESUELVE(nombre) resuelveUna(biblioteca_, #nombre, funciones_.nombre, faltan);
    KORVFI32_FUNCTIONS(KORVELAN_RESUELVE)
#undef KORVELAN_RESUELVE
    return faltan;
}

int BibliotecaKorvelan::Korvelan_FI_CGC_IE(BufferTexto &cgc, BufferTexto &ie)
{
    return funciones_.Korvelan_FI_CGC_IE(cgc.datos(), ie.datos());
}

int BibliotecaKorvelan::Korvelan_FI_NumeroSerieMFD(BufferTexto &serie)
{
    return funciones_.Korvelan_FI_NumeroSerieMFD(serie.datos());
}

int BibliotecaKorvelan::Korvelan_FI_ClichePropietario(BufferTexto &cliche)
{
    return funciones_.Korvelan_FI_ClichePropietario(cliche.datos());
}

int BibliotecaKorvelan::Korvelan_FI_FechaHora(const QByteArray &fechaHora, int indicador)
{
    return funciones_.Korvelan_FI_FechaHora(fechaHora.constData(), indicador);
}

int BibliotecaKorvelan::Korvelan_FI_RUCDV(const QByteArray &ruc, const QByteArray &dv,
                                          const QByteArray &clave)
{
    return funciones_.Korvelan_FI_RUCDV(ruc.constData(), dv.constData(), clave.constData());
}

int BibliotecaKorvelan::Korvelan_FI_ProgramaDescripcionCompNoFiscal(int numero,
                                                                    const QByteArray &descripcion)
{
    return funciones_.Korvelan_FI_ProgramaDescripcionCompNoFiscal(numero, descripcion.constData());
}

int BibliotecaKorvelan::Korvelan_FI_CambiaSimboloMoneda(const QByteArray &simbolo)
{
    return funciones_.Korvelan_FI_CambiaSimboloMoneda(simbolo.constData());
}

int BibliotecaKorvelan::Korvelan_FI_ProgramaAlicuota(const QByteArray &alicuota, int indicador)
{
    return funciones_.Korvelan_FI_ProgramaAlicuota(alicuota.constData(), indicador);
}

int BibliotecaKorvelan::Korvelan_FI_ActivaDesactivaReporteZAutomatico(int indicador)
{
    return funciones_.Korvelan_FI_ActivaDesactivaReporteZAutomatico(indicador);
}

int BibliotecaKorvelan::Korvelan_FI_HoraLimiteReporteZ(const QByteArray &hora)
{
    return funciones_.Korvelan_FI_HoraLimiteReporteZ(hora.constData());
}

int BibliotecaKorvelan::Korvelan_FI_ProgramaClicheMFD(const QByteArray &cliche)
{
    return funciones_.Korvelan_FI_ProgramaClicheMFD(cliche.constData());
}

int BibliotecaKorvelan::Korvelan_FI_LecturaX()
{
    return funciones_.Korvelan_FI_LecturaX();
}
