#include "printer/BibliotecaKorvelan.h"

#include "printer/FalloCarga.h"

#include <QDir>

namespace {

#ifdef Q_OS_WIN
template <typename Retorno, typename... Argumentos>
constexpr int bytesDeArgumentos(Retorno(KORVFI32_CALL *)(Argumentos...))
{
    return (0 + ... + int((sizeof(Argumentos) + 3) / 4 * 4));
}
#endif

// The plain name first. A DLL built without a definition file exports a __stdcall function
// decorated with the bytes of its arguments: _Name@N from Microsoft's tools, Name@N from MinGW.
template <typename Funcion> QByteArrayList nombresExportados(const char *nombre)
{
    QByteArrayList nombres{nombre};
#ifdef Q_OS_WIN
    const QByteArray decorado =
        nombre + QByteArray("@") + QByteArray::number(bytesDeArgumentos(Funcion{}));
    nombres << "_" + decorado << decorado;
#endif
    return nombres;
}

template <typename Funcion>
void resuelveUna(QLibrary &biblioteca, const char *nombre, Funcion &destino, QStringList &faltan)
{
    for (const QByteArray &exportado : nombresExportados<Funcion>(nombre)) {
        destino = reinterpret_cast<Funcion>(biblioteca.resolve(exportado.constData()));
        if (destino)
            return;
    }
    faltan << QString::fromLatin1(nombre);
}

} // namespace

QString BibliotecaKorvelan::nombreArchivo()
{
#ifdef Q_OS_WIN
    return QStringLiteral("KORVFI32.DLL");
#else
    return QStringLiteral("libkorvfi32.so");
#endif
}

BibliotecaKorvelan::BibliotecaKorvelan(const QString &ruta) : biblioteca_(ruta) {}

std::unique_ptr<BibliotecaKorvelan> BibliotecaKorvelan::carga(const QString &carpetaPrograma,
                                                              QString &error)
{
    const QString junto = QDir(carpetaPrograma).filePath(nombreArchivo());
    const QString ruta = buscaBiblioteca(junto);
    std::unique_ptr<BibliotecaKorvelan> biblioteca(new BibliotecaKorvelan(ruta));
    if (!biblioteca->biblioteca_.load()) {
        error = explicaFalloCarga(junto, ruta, biblioteca->biblioteca_.errorString());
        return nullptr;
    }
    if (const QStringList faltan = biblioteca->resuelve(); !faltan.isEmpty()) {
        error = explicaFuncionesFaltantes(biblioteca->ruta(), faltan);
        return nullptr;
    }
    return biblioteca;
}

QStringList BibliotecaKorvelan::resuelve()
{
    QStringList faltan;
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
