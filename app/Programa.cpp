#include "app/Programa.h"

#include "app/CarpetaEstado.h"
#include "app/Colocacion.h"
#include "app/Identificacion.h"
#include "app/PixelesEnteros.h"

#include <QScreen>

Programa::Programa(ImpresoraFiscal &impresora, const ArchivoBiblioteca &biblioteca,
                   Mensajes &mensajes, AbridorTexto &abridor)
    : registro_(carpetaEstado()), diario_(carpetaDelDiario(), reloj_.ahora().date()),
      traza_(reloj_, diario_, identificacion(biblioteca)),
      frmMenu_(impresora, mensajes, reloj_, abridor, registro_, traza_)
{
    ajustaAPixelesEnteros(frmMenu_);
    colocaEnArea(frmMenu_, frmMenu_.screen()->availableGeometry());
    frmMenu_.show();
}

QString carpetaDelDiario()
{
    const QString estado = carpetaEstado();
    return estado.isEmpty() ? QString() : estado + QStringLiteral("/registro");
}

void anotaArranqueSinBiblioteca(const QString &motivo)
{
    RelojSistema reloj;
    DiarioArchivo diario(carpetaDelDiario(), reloj.ahora().date());
    const Traza traza(reloj, diario, identificacionSinBiblioteca(motivo));
}
