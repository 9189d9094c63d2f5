#include "printer/Retorno.h"

#include "korvfi32/korvfi32.h"

#include <array>

// Starts at 0, which the table holds as a communication error, not as success.
qint32 iRetorno = 0;

namespace {

using Clase = SignificadoRetorno::Clase;

struct FilaRetorno
{
    qint32 codigo;
    Clase clase;
    const char *texto;
    const char *titulo;
    Mensajes::Icono icono;
};

constexpr auto error = Mensajes::Icono::Error;
constexpr auto aviso = Mensajes::Icono::Informacion;
constexpr auto ninguno = Mensajes::Icono::Ninguno;
constexpr auto rechazado = Clase::Rechazado;

constexpr std::array<FilaRetorno, 21> tablaRetornos = {{
    {KORVFI32_OK, Clase::Hecho, "", "", ninguno},
    {KORVFI32_STATUS_WARNING, Clase::Aviso, "Aviso de estado, revise el papel y la tapa", "",
     ninguno},
    {KORVFI32_COMMUNICATION_ERROR, rechazado, "Error de comunicación !", "Error", error},
    {KORVFI32_EXECUTION_ERROR, rechazado, "Error de ejecución en la función. Verifique!", "Error",
     error},
    {KORVFI32_INVALID_PARAMETER, rechazado, "Parámetro inválido !", "Error", error},
    {KORVFI32_RATE_NOT_PROGRAMMED, rechazado, "Alicuota no programada !", "Atención", aviso},
    {KORVFI32_SETTINGS_ERROR, rechazado, "Archivo KorvFI32.INI no encontrado. Verifique!",
     "Atención", aviso},
    {KORVFI32_PORT_ERROR, rechazado, "Error al abrir el puerto de comunicación", "Error", error},
    {KORVFI32_PRINTER_HUNG, rechazado, "Impresora colgada o desconectada", "Atención", aviso},
    {KORVFI32_BANK_NOT_REGISTERED, rechazado, "Banco no registrado en el archivo KorvFI32.ini",
     "Atención", aviso},
    {KORVFI32_FILE_ERROR, rechazado,
     "Error al crear o Grabar en el archivo Retorno.txt o Status.txt", "Error", error},
    {KORVFI32_INTPOS_NOT_OPENED, rechazado, "No fue posible abrir el archivo INTPOS.001 !",
     "Atención", aviso},
    {KORVFI32_PARAMETERS_DIFFER, rechazado, "Parámetro diferentes !", "Atención", aviso},
    {KORVFI32_CANCELLED_BY_OPERATOR, rechazado, "Transación cancelada por el Operador !",
     "Atención", aviso},
    {KORVFI32_NOT_APPROVED, rechazado, "La transación no fue aprobada !", "Atención", aviso},
    {KORVFI32_PRINT_NOT_FINISHED, rechazado, "No fue posible terminar la impresión !", "Atención",
     aviso},
    {KORVFI32_OPERATION_NOT_FINISHED, rechazado, "No fue posible terminar la operação !",
     "Atención", aviso},
    {KORVFI32_PAYMENT_NOT_PROGRAMMED, rechazado, "Forma de pago no programada.", "Atención", aviso},
    {KORVFI32_NON_FISCAL_TOTAL_NOT_PROGRAMMED, rechazado, "Totalizador no fiscal no programado.",
     "Atención", aviso},
    {KORVFI32_ALREADY_DONE, rechazado, "Transación ya efectuada !", "Atención", aviso},
    {KORVFI32_NOTHING_TO_PRINT, rechazado, "No hay informaciones para serem impresas !", "Atención",
     aviso},
}};

} // namespace

SignificadoRetorno significadoDe(qint32 codigo)
{
    for (const FilaRetorno &fila : tablaRetornos) {
        if (fila.codigo == codigo)
            return {fila.clase, QString::fromUtf8(fila.texto), QString::fromUtf8(fila.titulo),
                    fila.icono};
    }
    return {Clase::Rechazado, {}, {}, ninguno};
}

bool respondio(qint32 codigo)
{
    return significadoDe(codigo).clase != Clase::Rechazado;
}

bool esHecho(qint32 codigo)
{
    return significadoDe(codigo).clase == Clase::Hecho;
}

bool esAviso(qint32 codigo)
{
    return significadoDe(codigo).clase == Clase::Aviso;
}

QString codigoConMensaje(qint32 codigo)
{
    QString texto = QStringLiteral("código %1").arg(codigo);
    const QString significado = significadoDe(codigo).texto;
    if (!significado.isEmpty())
        texto += QStringLiteral(": ") + significado;
    return texto;
}

void Analisa_iRetorno(Mensajes &mensajes)
{
    const SignificadoRetorno significado = significadoDe(iRetorno);
    if (significado.clase == Clase::Rechazado && !significado.texto.isEmpty())
        mensajes.muestra(significado.texto, significado.titulo, Mensajes::Botones::Aceptar,
                         significado.icono);
}
