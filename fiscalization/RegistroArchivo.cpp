#include "fiscalization/RegistroArchivo.h"

#include "fiscalization/PasosFiscalizacion.h"
#include "printer/ArchivoPropio.h"
#include "printer/Cp1252.h"
#include "printer/ImpresoraFiscal.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <functional>

namespace {

// Far above any record; anything bigger is not one.
constexpr qint64 tamanoMaximo = 4096;
// The first line. A record without it was written by a version that kept no answers.
const QByteArray claveFormato = "formato";
const QByteArray formato = "3";

const QByteArray zActivo = "si";
const QByteArray zInactivo = "no";

// One line of the record: its key, its value as written, and the value read back into a
// programming, checked; what is wrong with it when it cannot be used, the end of a sentence
// that begins "El registro «…» no se puede usar: ".
struct Linea
{
    const char *clave;
    std::function<QByteArray(const ProgramacionPendiente &)> escribe;
    std::function<QString(const QByteArray &, ProgramacionPendiente &)> lee;
};

// A character as a box can show it: a control by its code alone.
QString nombreVisible(QChar caracter)
{
    if (Cp1252::imprimible(caracter))
        return Cp1252::nombreDe(caracter);
    return QStringLiteral("U+%1").arg(caracter.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

// As the field would have taken it typed. Windows-1252 has no combining mark, so the text it
// decodes to is in NFC already.
QString fallaDeCampo(const QByteArray &valor, const CampoFiscalizacion &campo, int limite)
{
    const QString etiqueta = QString::fromUtf8(campo.etiqueta);
    const QString texto = Cp1252::decodifica(valor);
    if (campo.siFalta && texto.isEmpty())
        return QStringLiteral("«%1» está vacío").arg(etiqueta);
    for (QChar caracter : texto) {
        if (!admiteEnCampo(caracter))
            return QStringLiteral("«%1» tiene un carácter que el campo no admite, %2")
                .arg(etiqueta, nombreVisible(caracter));
    }
    if (texto.size() > limite)
        return QStringLiteral("«%1» tiene %2 caracteres y el campo admite hasta %3")
            .arg(etiqueta)
            .arg(texto.size())
            .arg(limite);
    return {};
}

const CampoFiscalizacion &campoDe(QByteArray ArgumentosFiscalizacion::*argumento)
{
    for (const CampoFiscalizacion &campo : camposFiscalizacion) {
        if (campo.argumento == argumento)
            return campo;
    }
    Q_UNREACHABLE();
}

Linea deCampo(const char *clave, QByteArray ProgramacionPendiente::*miembro,
              QByteArray ArgumentosFiscalizacion::*argumento, int limite)
{
    const CampoFiscalizacion &campo = campoDe(argumento);
    return {
        clave,
        [miembro](const ProgramacionPendiente &programacion) { return programacion.*miembro; },
        [miembro, &campo, limite](const QByteArray &valor, ProgramacionPendiente &programacion) {
            programacion.*miembro = valor;
            return fallaDeCampo(valor, campo, limite);
        }};
}

// Two digits, as the field shows its number ("05").
QString leeHoraLimite(const QByteArray &valor, ProgramacionPendiente &programacion)
{
    programacion.horaLimite = valor;
    bool leida = false;
    const int hora = valor.toInt(&leida);
    if (valor.size() == 2 && leida && valor[0] != '-' && valor[0] != '+' && hora >= 0 &&
        hora <= horaLimiteMaxima)
        return {};
    return QStringLiteral("«%1» es «%2» y el campo va de 00 a %3")
        .arg(QString::fromUtf8(campoDe(&ArgumentosFiscalizacion::horaLimite).etiqueta),
             Cp1252::decodifica(valor))
        .arg(horaLimiteMaxima);
}

QString leeReporteZ(const QByteArray &valor, ProgramacionPendiente &programacion)
{
    if (valor != zActivo && valor != zInactivo)
        return QStringLiteral("el cierre Z automático es «%1», ni «si» ni «no»")
            .arg(Cp1252::decodifica(valor));
    programacion.reporteZ =
        valor == zActivo ? ReporteZAutomatico::Activo : ReporteZAutomatico::Inactivo;
    return {};
}

// "3:1,4:-27": each step answered, with its code.
QByteArray respuestasEscritas(const ProgramacionPendiente &programacion)
{
    QList<QByteArray> partes;
    for (auto respuesta = programacion.respuestas.cbegin();
         respuesta != programacion.respuestas.cend(); ++respuesta)
        partes.append(QByteArray::number(respuesta.key()) + ':' +
                      QByteArray::number(respuesta.value()));
    return partes.join(',');
}

// Only the steps after the identity are noted, once each.
QString leeRespuestas(const QByteArray &valor, ProgramacionPendiente &programacion)
{
    if (valor.isEmpty())
        return {};
    const QString falla = QStringLiteral("las respuestas de los pasos no se pueden leer");
    const PasosTrasIdentidad anotables = pasosTrasIdentidad();
    for (const QByteArray &parte : valor.split(',')) {
        const QList<QByteArray> pasoYCodigo = parte.split(':');
        bool pasoLeido = false;
        bool codigoLeido = false;
        const int paso = pasoYCodigo.value(0).toInt(&pasoLeido);
        const int codigo = pasoYCodigo.value(1).toInt(&codigoLeido);
        if (pasoYCodigo.size() != 2 || !pasoLeido || !codigoLeido || paso < anotables.primero ||
            paso > anotables.ultimo || programacion.respuestas.contains(paso))
            return falla;
        programacion.respuestas.insert(paso, codigo);
    }
    return {};
}

// Twelve digits as the clock step sends them, or none before that step has been noted.
QString leeFechaHora(const QByteArray &valor, ProgramacionPendiente &programacion)
{
    programacion.fechaHora = valor;
    const bool cifras = std::all_of(valor.cbegin(), valor.cend(), [](char caracter) {
        return caracter >= '0' && caracter <= '9';
    });
    if (valor.isEmpty() || (valor.size() == 12 && cifras))
        return {};
    return QStringLiteral("la fecha y hora enviadas son «%1», no doce cifras")
        .arg(Cp1252::decodifica(valor));
}

// The one list of what a record keeps, in the order of its lines.
const std::array<Linea, 10> &lineas()
{
    static const std::array<Linea, 10> tabla = {
        Linea{"serie",
              [](const ProgramacionPendiente &programacion) { return programacion.serie.toUtf8(); },
              [](const QByteArray &valor, ProgramacionPendiente &programacion) {
                  programacion.serie = QString::fromUtf8(valor);
                  return QString();
              }},
        deCampo("ruc", &ProgramacionPendiente::ruc, &ArgumentosFiscalizacion::ruc, limiteRuc),
        deCampo("nombre", &ProgramacionPendiente::nombre, &ArgumentosFiscalizacion::nombre,
                ImpresoraFiscal::anchoLinea),
        deCampo("direccion", &ProgramacionPendiente::direccion, &ArgumentosFiscalizacion::direccion,
                ImpresoraFiscal::anchoLinea),
        deCampo("telefonos", &ProgramacionPendiente::telefonos, &ArgumentosFiscalizacion::telefonos,
                ImpresoraFiscal::anchoLinea),
        deCampo("opcional", &ProgramacionPendiente::opcional, &ArgumentosFiscalizacion::opcional,
                ImpresoraFiscal::anchoLinea),
        Linea{"hora_limite",
              [](const ProgramacionPendiente &programacion) { return programacion.horaLimite; },
              leeHoraLimite},
        Linea{"reporte_z",
              [](const ProgramacionPendiente &programacion) {
                  return programacion.reporteZ == ReporteZAutomatico::Activo ? zActivo : zInactivo;
              },
              leeReporteZ},
        Linea{"respuestas", respuestasEscritas, leeRespuestas},
        Linea{"fecha_hora",
              [](const ProgramacionPendiente &programacion) { return programacion.fechaHora; },
              leeFechaHora},
    };
    return tabla;
}

QString fallaDeFormato(const QByteArray &primera)
{
    if (primera.startsWith(claveFormato + '='))
        return QStringLiteral("es del formato «%1», que esta versión del programa no conoce")
            .arg(QString::fromUtf8(primera.mid(claveFormato.size() + 1)));
    return QStringLiteral("no empieza por la versión de su formato; lo escribió una versión "
                          "anterior del programa, o no es un registro");
}

// The programming the bytes hold, or the first thing wrong with them.
QString leido(const QByteArray &texto, ProgramacionPendiente &programacion)
{
    QList<QByteArray> partes = texto.split('\n');
    if (partes.first() != claveFormato + '=' + formato)
        return fallaDeFormato(partes.first());
    // Each line ended by its line feed: the last piece is empty.
    if (!partes.last().isEmpty())
        return QStringLiteral("está cortado: su última línea no termina");
    partes.removeFirst();
    partes.removeLast();
    if (partes.size() != qsizetype(lineas().size()))
        return QStringLiteral("tiene %1 valores y un registro tiene %2")
            .arg(partes.size())
            .arg(lineas().size());
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const Linea &linea = lineas()[size_t(i)];
        const QByteArray prefijo = QByteArray(linea.clave) + '=';
        if (!partes[i].startsWith(prefijo))
            return QStringLiteral("su línea %1 no es la de «%2»").arg(i + 2).arg(linea.clave);
        const QString falla =
            linea.lee(QByteArray::fromPercentEncoding(partes[i].mid(prefijo.size())), programacion);
        if (!falla.isEmpty())
            return falla;
    }
    return {};
}

QString nombreDe(const QString &serie)
{
    // Any character a serial may hold makes a valid file name.
    return QStringLiteral("programacion-") + QString::fromLatin1(serie.toUtf8().toHex());
}

QString archivoDeSerie(const QString &serie)
{
    return nombreDe(serie) + QStringLiteral(".txt");
}

QString cerrojoDeSerie(const QString &serie)
{
    return nombreDe(serie) + QStringLiteral(".lock");
}

RegistroHallado inutilizable(const QString &motivo)
{
    return {RegistroHallado::Estado::Inutilizable, {}, motivo};
}

class ReservaArchivo : public ReservaImpresora
{
public:
    explicit ReservaArchivo(Cerrojo cerrojo) : cerrojo_(std::move(cerrojo)) {}

private:
    Cerrojo cerrojo_;
};

} // namespace

QByteArray textoDe(const ProgramacionPendiente &programacion)
{
    QByteArray texto = claveFormato + '=' + formato + '\n';
    // Every value percent-encoded, so that any byte fits on a line.
    for (const Linea &linea : lineas())
        texto += linea.clave + ('=' + linea.escribe(programacion).toPercentEncoding()) + '\n';
    return texto;
}

RegistroArchivo::RegistroArchivo(const QString &carpeta) : carpeta_(carpeta) {}

QString RegistroArchivo::archivoDe(const QString &serie) const
{
    return carpeta_ + u'/' + archivoDeSerie(serie);
}

QString RegistroArchivo::cerrojoDe(const QString &serie) const
{
    return carpeta_ + u'/' + cerrojoDeSerie(serie);
}

bool RegistroArchivo::guarda(const ProgramacionPendiente &programacion)
{
    if (carpeta_.isEmpty())
        return false;
    return CarpetaPropia(carpeta_)
        .reemplaza(archivoDeSerie(programacion.serie), textoDe(programacion))
        .usable();
}

RegistroHallado RegistroArchivo::busca(const QString &serie)
{
    if (carpeta_.isEmpty())
        return {};
    const CarpetaPropia carpeta(carpeta_);
    if (!carpeta.estado().usable())
        return inutilizable(carpeta.estado().motivo(lugar()));
    const QString archivo = archivoDeSerie(serie);
    const CarpetaPropia::Lectura lectura = carpeta.lee(archivo, tamanoMaximo);
    if (lectura.hallazgo.ausente())
        return {};
    const QString nombrado = carpeta.rutaDe(archivo);
    if (!lectura.hallazgo.usable())
        return inutilizable(lectura.hallazgo.motivo(nombrado));
    ProgramacionPendiente programacion;
    const QString falla = leido(lectura.datos, programacion);
    if (!falla.isEmpty())
        return inutilizable(
            QStringLiteral("El registro «%1» no se puede usar: %2.").arg(nombrado, falla));
    // A file renamed by hand into another serial's name says nothing of this printer.
    if (programacion.serie != serie)
        return inutilizable(QStringLiteral("El registro «%1» es de la impresora de serie %2.")
                                .arg(nombrado, programacion.serie));
    return {RegistroHallado::Estado::Usable, programacion, {}};
}

void RegistroArchivo::quita(const QString &serie)
{
    if (!carpeta_.isEmpty())
        CarpetaPropia(carpeta_).quita(archivoDeSerie(serie));
}

ReservaPedida RegistroArchivo::reserva(const QString &serie)
{
    if (carpeta_.isEmpty())
        return {ReservaPedida::Estado::Imposible, nullptr,
                QStringLiteral("No se pudo reservar la impresora: el sistema no nombra una "
                               "carpeta para el registro de la programación.")};
    const CarpetaPropia carpeta(carpeta_);
    Cerrojo cerrojo = carpeta.cierra(cerrojoDeSerie(serie));
    if (cerrojo.tomado())
        return {
            ReservaPedida::Estado::Hecha, std::make_unique<ReservaArchivo>(std::move(cerrojo)), {}};
    if (cerrojo.hallazgo().tipo == Hallazgo::Tipo::Ocupado)
        return {ReservaPedida::Estado::Ocupada, nullptr, {}};
    const QString ruta =
        carpeta.estado().usable() ? carpeta.rutaDe(cerrojoDeSerie(serie)) : lugar();
    return {ReservaPedida::Estado::Imposible, nullptr,
            QStringLiteral("No se pudo reservar la impresora. %1")
                .arg(cerrojo.hallazgo().motivo(ruta))};
}

QString RegistroArchivo::lugar() const
{
    return QDir::toNativeSeparators(carpeta_);
}
