/*
 * Plays the fiscal printer from the test's script. Every printer function passes through anota,
 * which writes the call down and then throws or picks the return code; the functions that read go
 * through lee, which also fills the buffer. Answers set in turn are used up call by call, while
 * the ones set per function stay.
 */
#include "ImpresoraFalsa.h"

#include <cstring>
#include <stdexcept>

namespace {

// Numbers are recorded as decimal text, 7 as "7", to fit the list of byte arrays.
QByteArray numero(int valor)
{
    return QByteArray::number(valor);
}

} // namespace

QStringList ImpresoraFalsa::funcionesLlamadas() const
{
    QStringList nombres;
    for (const Llamada &llamada : llamadas)
        nombres << llamada.funcion;
    return nombres;
}

int ImpresoraFalsa::anota(const QString &funcion, const QList<QByteArray> &argumentos)
{
    // Recorded before the throw, so a failing call still shows in llamadas.
    llamadas.append({funcion, argumentos});
    if (funcion == fallaEn)
        throw std::runtime_error("falla simulada en " + funcion.toStdString());
    // value() reads without inserting an entry for an absent function. With turns 0 and -1 and
    // nothing in retornos, three calls return 0, -1 and 1.
    if (!retornosEnTurno.value(funcion).isEmpty())
        return retornosEnTurno[funcion].takeFirst();
    return retornos.value(funcion, 1);
}

int ImpresoraFalsa::lee(const QString &funcion, BufferTexto &buffer)
{
    // Goes first: if it throws, the buffer stays untouched and no answer is used up. The bytes are
    // written whatever the code is, so a test can pair an error code with data.
    const int codigo = anota(funcion, {});
    const bool enTurno = !respuestasEnTurno.value(funcion).isEmpty();
    // With no answer set, the buffer keeps what the caller put in it.
    if (enTurno || respuestas.contains(funcion)) {
        const QByteArray respuesta =
            enTurno ? respuestasEnTurno[funcion].takeFirst() : respuestas[funcion];
        // A real library may write its answer plus a terminator: up to capacity + 1 bytes.
        std::memcpy(buffer.datos(), respuesta.constData(),
                    qMin<qsizetype>(respuesta.size(), buffer.capacidad() + 1));
    }
    return codigo;
}

// Just the first buffer is filled; the second is left as it came.
int ImpresoraFalsa::Korvelan_FI_CGC_IE(BufferTexto &cgc, BufferTexto &)
{
    return lee(QStringLiteral("Korvelan_FI_CGC_IE"), cgc);
}

int ImpresoraFalsa::Korvelan_FI_NumeroSerieMFD(BufferTexto &serie)
{
    return lee(QStringLiteral("Korvelan_FI_NumeroSerieMFD"), serie);
}

int ImpresoraFalsa::Korvelan_FI_ClichePropietario(BufferTexto &cliche)
{
    return lee(QStringLiteral("Korvelan_FI_ClichePropietario"), cliche);
}

int ImpresoraFalsa::Korvelan_FI_FechaHora(const QByteArray &fechaHora, int indicador)
{
    return anota(QStringLiteral("Korvelan_FI_FechaHora"), {fechaHora, numero(indicador)});
}

int ImpresoraFalsa::Korvelan_FI_RUCDV(const QByteArray &ruc, const QByteArray &dv,
                                      const QByteArray &clave)
{
    return anota(QStringLiteral("Korvelan_FI_RUCDV"), {ruc, dv, clave});
}

int ImpresoraFalsa::Korvelan_FI_ProgramaDescripcionCompNoFiscal(int numeroComprobante,
                                                                const QByteArray &descripcion)
{
    return anota(QStringLiteral("Korvelan_FI_ProgramaDescripcionCompNoFiscal"),
                 {numero(numeroComprobante), descripcion});
}

int ImpresoraFalsa::Korvelan_FI_CambiaSimboloMoneda(const QByteArray &simbolo)
{
    return anota(QStringLiteral("Korvelan_FI_CambiaSimboloMoneda"), {simbolo});
}

int ImpresoraFalsa::Korvelan_FI_ProgramaAlicuota(const QByteArray &alicuota, int indicador)
{
    return anota(QStringLiteral("Korvelan_FI_ProgramaAlicuota"), {alicuota, numero(indicador)});
}

int ImpresoraFalsa::Korvelan_FI_ActivaDesactivaReporteZAutomatico(int indicador)
{
    return anota(QStringLiteral("Korvelan_FI_ActivaDesactivaReporteZAutomatico"),
                 {numero(indicador)});
}

int ImpresoraFalsa::Korvelan_FI_HoraLimiteReporteZ(const QByteArray &hora)
{
    return anota(QStringLiteral("Korvelan_FI_HoraLimiteReporteZ"), {hora});
}

int ImpresoraFalsa::Korvelan_FI_ProgramaClicheMFD(const QByteArray &cliche)
{
    return anota(QStringLiteral("Korvelan_FI_ProgramaClicheMFD"), {cliche});
}

int ImpresoraFalsa::Korvelan_FI_LecturaX()
{
    return anota(QStringLiteral("Korvelan_FI_LecturaX"), {});
}
