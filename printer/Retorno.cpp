/*
 * Turns the library's return codes into Spanish messages through one fixed table. mensajeDeRetorno
 * searches it, and both codigoConMensaje and Analisa_iRetorno go through that search, so a code
 * has the same text in a composed line and in a box.
 */
#include "printer/Retorno.h"

#include <array>

// Starts at 0, which the table holds as a communication error, not as success.
qint32 iRetorno = 0;

namespace {

struct FilaRetorno
{
    qint32 codigo;
    const char *texto;
    const char *titulo;
    Mensajes::Icono icono;
};

constexpr auto error = Mensajes::Icono::Error;
constexpr auto aviso = Mensajes::Icono::Informacion;

// Keep the size equal to the number of rows: spare rows would have code 0 and null texts. Codes
// without a row, such as 1 or -27, yield no message.
constexpr std::array<FilaRetorno, 19> tablaRetornos = {{
    {0, "Error de comunicación !", "Error", error},
    {-1, "Error de ejecución en la función. Verifique!", "Error", error},
    {-2, "Parámetro inválido !", "Error", error},
    {-3, "Alicuota no programada !", "Atención", aviso},
    {-4, "Archivo KorvFI32.INI no encontrado. Verifique!", "Atención", aviso},
    {-5, "Error al abrir el puerto de comunicación", "Error", error},
    {-6, "Impresora colgada o desconectada", "Atención", aviso},
    {-7, "Banco no registrado en el archivo KorvFI32.ini", "Atención", aviso},
    {-8, "Error al crear o Grabar en el archivo Retorno.txt o Status.txt", "Error", error},
    {-18, "No fue posible abrir el archivo INTPOS.001 !", "Atención", aviso},
    {-19, "Parámetro diferentes !", "Atención", aviso},
    {-20, "Transación cancelada por el Operador !", "Atención", aviso},
    {-21, "La transación no fue aprobada !", "Atención", aviso},
    {-22, "No fue posible terminar la impresión !", "Atención", aviso},
    {-23, "No fue posible terminar la operação !", "Atención", aviso},
    {-24, "Forma de pago no programada.", "Atención", aviso},
    {-25, "Totalizador no fiscal no programado.", "Atención", aviso},
    {-26, "Transación ya efectuada !", "Atención", aviso},
    {-28, "No hay informaciones para serem impresas !", "Atención", aviso},
}};

} // namespace

// The first row with the code wins, so a repeated code further down would have no effect. The
// texts are read as UTF-8.
std::optional<MensajeRetorno> mensajeDeRetorno(qint32 codigo)
{
    for (const FilaRetorno &fila : tablaRetornos) {
        if (fila.codigo == codigo)
            return MensajeRetorno{QString::fromUtf8(fila.texto), QString::fromUtf8(fila.titulo),
                                  fila.icono};
    }
    return std::nullopt;
}

QString codigoConMensaje(qint32 codigo)
{
    QString texto = QStringLiteral("código %1").arg(codigo);
    if (const auto mensaje = mensajeDeRetorno(codigo))
        texto += QStringLiteral(": ") + mensaje->texto;
    return texto;
}

// Shows nothing when the current code has no row, so a failure such as -27 passes here without a
// box.
void Analisa_iRetorno(Mensajes &mensajes)
{
    if (const auto mensaje = mensajeDeRetorno(iRetorno))
        mensajes.muestra(mensaje->texto, mensaje->titulo, Mensajes::Botones::Aceptar,
                         mensaje->icono);
}
