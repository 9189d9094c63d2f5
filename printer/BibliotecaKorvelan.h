#pragma once

#include "korvfi32/korvfi32.h"
#include "printer/ArchivoBiblioteca.h"
#include "printer/ImpresoraFiscal.h"

#include <QLibrary>
#include <QString>

#include <memory>

// The printer manufacturer's library, loaded at run time and bound all or nothing.
class BibliotecaKorvelan : public ImpresoraFiscal
{
public:
    // Looks in carpetaPrograma first, then on the system's library search path. On failure returns
    // nothing and says in error, for the technician, which file was tried and what is wrong.
    static std::unique_ptr<BibliotecaKorvelan> carga(const QString &carpetaPrograma,
                                                     QString &error);

    QString ruta() const { return biblioteca_.fileName(); }
    // The file the system loaded, read once when it was.
    const ArchivoBiblioteca &archivo() const { return archivo_; }

    std::optional<QString> rutaConfiguracion() override;

    int Korvelan_FI_CGC_IE(BufferTexto &cgc, BufferTexto &ie) override;
    int Korvelan_FI_NumeroSerieMFD(BufferTexto &serie) override;
    int Korvelan_FI_ClichePropietario(BufferTexto &cliche) override;
    int Korvelan_FI_FechaHora(const QByteArray &fechaHora, int indicador) override;
    int Korvelan_FI_RUCDV(const QByteArray &ruc, const QByteArray &dv,
                          const QByteArray &clave) override;
    int Korvelan_FI_ProgramaDescripcionCompNoFiscal(int numero,
                                                    const QByteArray &descripcion) override;
    int Korvelan_FI_CambiaSimboloMoneda(const QByteArray &simbolo) override;
    int Korvelan_FI_ProgramaAlicuota(const QByteArray &alicuota, int indicador) override;
    int Korvelan_FI_ActivaDesactivaReporteZAutomatico(int indicador) override;
    int Korvelan_FI_HoraLimiteReporteZ(const QByteArray &hora) override;
    int Korvelan_FI_ProgramaClicheMFD(const QByteArray &cliche) override;
    int Korvelan_FI_LecturaX() override;

private:
    struct Funciones
    {
#define KORVELAN_PUNTERO(nombre) decltype(&::nombre) nombre = nullptr;
        KORVFI32_FUNCTIONS(KORVELAN_PUNTERO)
#undef KORVELAN_PUNTERO
    };

    explicit BibliotecaKorvelan(const QString &ruta);
    QStringList resuelve();

    // Room for any path the library may give: Linux's longest, far beyond Windows' MAX_PATH.
    static constexpr int capacidadRutaIni = 4096;

    QLibrary biblioteca_;
    Funciones funciones_;
    ArchivoBiblioteca archivo_;
    // Not one of the twelve and optional: only the virtual printer says where its ini is.
    decltype(&::korvfi32_ini_path) rutaIni_ = nullptr;
};
