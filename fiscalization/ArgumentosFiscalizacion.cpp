#include "fiscalization/ArgumentosFiscalizacion.h"

#include "fiscalization/Fiscalizacion.h"
#include "printer/Cp1252.h"

namespace {

// campo names the field as its label in the main window does.
QByteArray codifica(const QString &texto, const char *campo)
{
    try {
        return Cp1252::codifica(texto);
    } catch (const Cp1252::ErrorCodificacion &error) {
        throw CampoNoCodificable(QString::fromUtf8(campo), error.caracter());
    }
}

} // namespace

QByteArray ArgumentosFiscalizacion::cliche() const
{
    QByteArray texto;
    for (const QByteArray &linea : lineasCliche)
        texto += linea + '\n';
    return texto;
}

CampoNoCodificable::CampoNoCodificable(const QString &campo, const QString &caracter)
    : std::runtime_error(
          QStringLiteral("El campo \"%1\" tiene un carácter que la impresora no puede grabar: %2")
              .arg(campo, Cp1252::nombreDe(caracter))
              .toStdString())
{
}

ArgumentosFiscalizacion codificaArgumentos(const DatosFiscalizacion &datos)
{
    ArgumentosFiscalizacion argumentos;
    argumentos.ruc = codifica(datos.ruc, "RUC");
    argumentos.dv = codifica(datos.dv, "DV");
    argumentos.clave = codifica(datos.clave, "Clave");
    argumentos.lineasCliche = {
        codifica(datos.nombre, "Razón social"), codifica(datos.direccion, "Dirección fiscal"),
        codifica(datos.telefonos, "Teléfonos"), codifica(datos.opcional, "Información opcional")};
    argumentos.reporteZAutomatico = datos.cierreZAutomatico ? 0 : 1;
    argumentos.horaLimite = codifica(datos.limiteHoras, "Límite de horas");
    return argumentos;
}
