#include "fiscalization/ArgumentosFiscalizacion.h"

#include "printer/Cp1252.h"
#include "printer/ImpresoraFiscal.h"

namespace {

// Cp1252 knows the character but not the field, so its error is rethrown here with the field's
// label added.
QByteArray codifica(const QString &texto, const char *campo)
{
    try {
        return Cp1252::codifica(texto);
    } catch (const Cp1252::ErrorCodificacion &error) {
        throw CampoNoCodificable(QString::fromUtf8(campo), error.caracter());
    }
}

} // namespace

std::array<QByteArray, 4> DatosProgramados::lineasCliche() const
{
    return {nombre, direccion, telefonos, opcional};
}

QByteArray DatosProgramados::cliche() const
{
    QByteArray texto;
    for (const QByteArray &linea : lineasCliche())
        texto += linea + '\n';
    return texto;
}

bool admiteEnCampo(QChar caracter)
{
    return Cp1252::imprimible(caracter) && caracter != QChar(0x00AD) && caracter != QChar(0x00A0);
}

QByteArray DatosProgramados::clicheLeido() const
{
    QByteArray texto;
    for (const QByteArray &linea : lineasCliche())
        texto += linea.leftJustified(ImpresoraFiscal::anchoLinea, ' ');
    return texto.left(ImpresoraFiscal::capacidadCliche);
}

int indicadorReporteZ(ReporteZAutomatico reporteZ)
{
    return reporteZ == ReporteZAutomatico::Activo ? 0 : 1;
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
    // Member pointers pair each source with its target: a new text field needs a table row, not a
    // line here.
    for (const CampoFiscalizacion &campo : camposFiscalizacion)
        argumentos.*campo.argumento = codifica(datos.*campo.dato, campo.etiqueta);
    argumentos.reporteZ =
        datos.cierreZAutomatico ? ReporteZAutomatico::Activo : ReporteZAutomatico::Inactivo;
    return argumentos;
}
