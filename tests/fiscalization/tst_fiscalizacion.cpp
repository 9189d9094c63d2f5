#include "AvanceGrabado.h"
#include "ImpresoraFalsa.h"
#include "MensajesGrabados.h"
#include "RedactorGrabado.h"
#include "RegistroEnMemoria.h"
#include "RelojFijo.h"
#include "fiscalization/CentraTexto.h"
#include "fiscalization/Fiscalizacion.h"
#include "fiscalization/FormatoFecha.h"
#include "fiscalization/Identidad.h"
#include "fiscalization/Ruc.h"
#include "printer/Cp1252.h"
#include "printer/Retorno.h"

#include <QTest>

using Llamada = ImpresoraFalsa::Llamada;
// Data tables keep their values by metatype, so the struct is declared here for addColumn and
// QFETCH to carry it as one column.
Q_DECLARE_METATYPE(DatosFiscalizacion)

// The fiscalization sequence against a recording printer, a fixed clock and scripted boxes.
class PruebaFiscalizacion : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test and, in data-driven ones, before each row. The _data
    // functions run earlier, so they may lean only on constants, static helpers and const members.
    void init();

    void camposRequeridos_data();
    void camposRequeridos();
    void espaciosCuentanComoDato();
    void cancelarPrimeraConfirmacion();
    void cancelarConfirmacionDeFecha();
    void secuenciaCompleta();
    void cierreZMarcadoEnviaCero();
    void cliche_data();
    void cliche();
    void falloDeRelojNoDetiene();
    void identidadRechazada_data();
    void identidadRechazada();
    void excepcionAbandonaElResto();
    void excepcionSeDetalla_data();
    void excepcionSeDetalla();
    void noCodificableNoEnviaNada_data();
    void noCodificableNoEnviaNada();
    void primeraConfirmacionMuestraLoQueSeGrabara();
    void medianocheYMedia();
    void equipoVerificado_data();
    void equipoVerificado();
    void equipoCambiadoNoRecibeNada_data();
    void equipoCambiadoNoRecibeNada();
    void otraSerieSinSerieMostrada();
    void detalleDeLoRechazado_data();
    void detalleDeLoRechazado();
    void cadaLlamadaSeAnuncia();
    void avisoDeEstadoNoEsRechazo_data();
    void avisoDeEstadoNoEsRechazo();
    void completaSoloLoQueFalta_data();
    void completaSoloLoQueFalta();
    void cajaFinalDeUnaCompletacion();
    void anotaCadaRespuesta();
    void encabezadoLeido_data();
    void encabezadoLeido();
    void avisoAlOfrecerCompletar_data();
    void avisoAlOfrecerCompletar();
    void completacionRechazadaSeOfreceDeNuevo_data();
    void completacionRechazadaSeOfreceDeNuevo();
    void completarNoSeOfrece_data();
    void completarNoSeOfrece();
    void sinRegistroNoSeEnviaNada_data();
    void sinRegistroNoSeEnviaNada();
    void otraVentanaProgramando();
    void reservadaHastaLaCajaFinal();
    void registroInutilizable_data();
    void registroInutilizable();
    void unaReglaDeRuc_data();
    void unaReglaDeRuc();
    void rucRellenoCompleta();
    void cortadaSoloConSuRuc_data();
    void cortadaSoloConSuRuc();
    void actaDeLoEnviado();
    void actaDeUnaCompletacion();
    void actaSoloConTodoRespondido_data();
    void actaSoloConTodoRespondido();

private:
    static DatosFiscalizacion completos();
    void ejecuta(const DatosFiscalizacion &datos);
    // What a refresh of the printer shows of a cut programming, as after a restart.
    ProgramacionCortada cortada();
    QStringList textosDeCajas() const { return mensajes_.textos(); }
    // The calls after the identity reads that open each check.
    QList<Llamada> escrituras() const;
    QStringList funcionesEscritas() const;
    // Each call after those reads, its function and first argument.
    QStringList escritasConArgumento() const;
    // The closing box's detail, one text a line.
    QStringList detalleFinal() const;
    // A first run cut after the identity, then the printer holds the RUC sent.
    void cortaTrasIdentidad();
    // The row's return codes and buffers ("retornos", "respuestas"), given call by call.
    void turnosDeLaFila();

    ImpresoraFalsa impresora_;
    MensajesGrabados mensajes_;
    RelojFijo reloj_;
    AvanceGrabado avance_;
    RegistroEnMemoria registro_;
    RedactorGrabado redactor_;
    const QLocale local_{QLocale::English, QLocale::UnitedStates};
    // The clock gives two different instants in a run: this one is shown in the date question as
    // 09:15:30, and the later one is what the printer gets, as 091602. Equal instants would not
    // show which reading was sent.
    const QDateTime antes_{QDate(2026, 12, 22), QTime(9, 15, 30)};
    const QDateTime despues_{QDate(2026, 12, 22), QTime(9, 16, 2)};
};

const QString confirmacionDatos = QStringLiteral(
    "Esta seguro que verifico los datos del cliente, estos datos no podran ser cambiados");
const QString preguntaFecha =
    QStringLiteral("Es correcta la fecha que se grabara en el equipo ?  ");
const QString finalizado = QStringLiteral("Proceso finalizado");
const QString errorAlFiscalizar = QStringLiteral("Error al fiscalizar equipo");
const QString serieMostrada = QStringLiteral("KV61000000001");
// The two reads that tell which printer is attached and whether it already holds a RUC.
const QString funcionRuc = QStringLiteral("Korvelan_FI_CGC_IE");
const QString funcionSerie = QStringLiteral("Korvelan_FI_NumeroSerieMFD");
const QStringList lecturas = {funcionRuc, funcionSerie};
// With the header's, which a completion may read back: nothing of these writes.
const QStringList todasLasLecturas = lecturas + QStringList({"Korvelan_FI_ClichePropietario"});

void PruebaFiscalizacion::init()
{
    impresora_ = ImpresoraFalsa();
    mensajes_ = MensajesGrabados();
    reloj_ = RelojFijo();
    avance_ = AvanceGrabado();
    registro_ = RegistroEnMemoria();
    redactor_ = RedactorGrabado();
    reloj_.instantes = {antes_, despues_};
    impresora_.respuestas[funcionSerie] = serieMostrada.toLatin1();
    reloj_.alEsperar = [this](int ms) {
        impresora_.llamadas.append({QStringLiteral("espera"), {QByteArray::number(ms)}});
    };
    iRetorno = 0;
}

// Data that pass the required-field and character checks. The accents and the Ñ exist in Latin-1,
// so the header can be compared byte by byte. cierreZAutomatico stays at its default, which the
// printer gets as "1".
DatosFiscalizacion PruebaFiscalizacion::completos()
{
    DatosFiscalizacion datos;
    datos.ruc = QStringLiteral("155625946-2-2016");
    datos.dv = QStringLiteral("00");
    datos.clave = QStringLiteral("CLAVE-01");
    datos.nombre = QStringLiteral("Panadería Ñandú, S.A.");
    datos.direccion = QStringLiteral("Calle 50, Ciudad de Panamá");
    datos.telefonos = QStringLiteral("507-123-4567");
    datos.opcional = QStringLiteral("Sucursal 2");
    datos.horaLimite = QStringLiteral("05");
    datos.modelo = QStringLiteral("KV-6100 RSTG");
    datos.serie = serieMostrada;
    return datos;
}

void PruebaFiscalizacion::ejecuta(const DatosFiscalizacion &datos)
{
    Fiscalizacion(impresora_, mensajes_, reloj_, local_, avance_, registro_, redactor_)
        .ejecuta(datos);
}

ProgramacionCortada PruebaFiscalizacion::cortada()
{
    return Fiscalizacion(impresora_, mensajes_, reloj_, local_, avance_, registro_, redactor_)
        .cortada(leeIdentidad(impresora_, mensajes_));
}

QList<Llamada> PruebaFiscalizacion::escrituras() const
{
    QList<Llamada> escritas;
    for (const Llamada &llamada : impresora_.llamadas) {
        if (!todasLasLecturas.contains(llamada.funcion))
            escritas.append(llamada);
    }
    return escritas;
}

QStringList PruebaFiscalizacion::funcionesEscritas() const
{
    QStringList nombres;
    for (const Llamada &llamada : escrituras())
        nombres << llamada.funcion;
    return nombres;
}

void PruebaFiscalizacion::camposRequeridos_data()
{
    QTest::addColumn<DatosFiscalizacion>("datos");
    QTest::addColumn<QString>("aviso");
    auto sin = [](QString DatosFiscalizacion::*campo) {
        DatosFiscalizacion datos = completos();
        datos.*campo = QString();
        return datos;
    };
    QTest::newRow("todo vacío") << DatosFiscalizacion() << "Debe colocar un RUC";
    QTest::newRow("sin RUC") << sin(&DatosFiscalizacion::ruc) << "Debe colocar un RUC";
    QTest::newRow("sin DV") << sin(&DatosFiscalizacion::dv) << "Debe colocar un DV";
    QTest::newRow("sin clave") << sin(&DatosFiscalizacion::clave) << "Debe colocar una Clave";
    QTest::newRow("sin razón social")
        << sin(&DatosFiscalizacion::nombre) << "Debe colocar un Razón social";
    QTest::newRow("sin dirección")
        << sin(&DatosFiscalizacion::direccion) << "Debe colocar un Dirección";
    QTest::newRow("sin teléfonos")
        << sin(&DatosFiscalizacion::telefonos) << "Debe colocar un teléfono";
    // Fields are asked for in the order RUC, DV, key, name, address, phones; with the first three
    // filled and the rest empty, the notice names the fourth.
    DatosFiscalizacion soloIdentidad;
    soloIdentidad.ruc = QStringLiteral("8-1-1");
    soloIdentidad.dv = QStringLiteral("1");
    soloIdentidad.clave = QStringLiteral("k");
    QTest::newRow("identidad sin nombre") << soloIdentidad << "Debe colocar un Razón social";
    // Two gaps, DV and phones: the run stops at the first and shows one box, not one per gap.
    DatosFiscalizacion sinDvNiTelefono = sin(&DatosFiscalizacion::dv);
    sinDvNiTelefono.telefonos.clear();
    QTest::newRow("el primero que falta") << sinDvNiTelefono << "Debe colocar un DV";
}

void PruebaFiscalizacion::camposRequeridos()
{
    QFETCH(DatosFiscalizacion, datos);
    QFETCH(QString, aviso);

    ejecuta(datos);

    QCOMPARE(mensajes_.cajas.size(), 1);
    QCOMPARE(mensajes_.cajas[0].texto, aviso);
    QCOMPARE(mensajes_.cajas[0].titulo, QStringLiteral("Importante"));
    QCOMPARE(mensajes_.cajas[0].botones, Mensajes::Botones::Aceptar);
    QCOMPARE(mensajes_.cajas[0].icono, Mensajes::Icono::Ninguno);
    QVERIFY(impresora_.llamadas.isEmpty());
}

// Three spaces in the phones pass as data and the empty optional line is not required, so the run
// gets as far as the first confirmation. Cancelling there keeps the test to one box.
void PruebaFiscalizacion::espaciosCuentanComoDato()
{
    DatosFiscalizacion datos = completos();
    datos.telefonos = QStringLiteral("   ");
    datos.opcional.clear();
    mensajes_.guion = {Mensajes::Respuesta::Cancelar};

    ejecuta(datos);

    QCOMPARE(textosDeCajas(), QStringList({confirmacionDatos}));
}

// The identity is read before the first question, so two reads are expected even on a cancel. The
// clock is read only for the second question, hence no reading here.
void PruebaFiscalizacion::cancelarPrimeraConfirmacion()
{
    mensajes_.guion = {Mensajes::Respuesta::Cancelar};

    ejecuta(completos());

    QCOMPARE(mensajes_.cajas.size(), 1);
    QCOMPARE(mensajes_.cajas[0].titulo, QStringLiteral("Confirmación"));
    QCOMPARE(mensajes_.cajas[0].botones, Mensajes::Botones::AceptarCancelar);
    QCOMPARE(impresora_.funcionesLlamadas(), lecturas);
    QCOMPARE(reloj_.lecturas(), 0);
}

// Cancelling the second question leaves a single pair of reads: the identity check that goes
// before the clock step comes after this answer, not before it.
void PruebaFiscalizacion::cancelarConfirmacionDeFecha()
{
    mensajes_.guion = {Mensajes::Respuesta::Aceptar, Mensajes::Respuesta::Cancelar};

    ejecuta(completos());

    QCOMPARE(
        textosDeCajas(),
        QStringList({confirmacionDatos, preguntaFecha + "22/12/2026 09:15:30 " + local_.amText()}));
    QCOMPARE(mensajes_.cajas[1].titulo, QStringLiteral("Confirmación"));
    QCOMPARE(mensajes_.cajas[1].botones, Mensajes::Botones::AceptarCancelar);
    QCOMPARE(impresora_.funcionesLlamadas(), lecturas);
}

// Nothing is scripted for the boxes, and the run still passes both questions: the recorder accepts
// unless told otherwise.
void PruebaFiscalizacion::secuenciaCompleta()
{
    ejecuta(completos());

    // The clock goes as day, month, year, hour, minute, second with two digits each: 22/12/2026
    // 09:16:02 is 221226091602. The header is in Latin-1, í as ED and Ñ as D1; its literal is
    // split after those bytes because the a that follows is a hexadecimal digit and would be read
    // into the escape.
    const QList<QPair<QString, QList<QByteArray>>> esperado = {
        {"Korvelan_FI_CGC_IE", {}},
        {"Korvelan_FI_NumeroSerieMFD", {}},
        {"Korvelan_FI_CGC_IE", {}},
        {"Korvelan_FI_NumeroSerieMFD", {}},
        {"Korvelan_FI_FechaHora", {"221226091602", "0"}},
        {"Korvelan_FI_RUCDV", {"155625946-2-2016", "00", "CLAVE-01"}},
        {"Korvelan_FI_ProgramaDescripcionCompNoFiscal", {"1", "no importa"}},
        {"Korvelan_FI_ProgramaDescripcionCompNoFiscal", {"2", "no importa"}},
        {"Korvelan_FI_ProgramaDescripcionCompNoFiscal", {"3", "no importa"}},
        {"Korvelan_FI_CambiaSimboloMoneda", {"B/"}},
        {"Korvelan_FI_ProgramaAlicuota", {"0700", "0"}},
        {"Korvelan_FI_ProgramaAlicuota", {"1000", "0"}},
        {"Korvelan_FI_ProgramaAlicuota", {"1500", "0"}},
        {"Korvelan_FI_ActivaDesactivaReporteZAutomatico", {"1"}},
        {"espera", {"60"}},
        {"Korvelan_FI_HoraLimiteReporteZ", {"05"}},
        {"Korvelan_FI_ProgramaClicheMFD",
         {"Panader\xED"
          "a \xD1"
          "and\xFA, S.A.\nCalle 50, Ciudad de Panam\xE1\n507-123-4567\nSucursal 2\n"}},
    };
    // Sizes first: a failed QCOMPARE leaves the function, so the loop never indexes past a shorter
    // list.
    QCOMPARE(impresora_.llamadas.size(), esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i) {
        QCOMPARE(impresora_.llamadas[i].funcion, esperado[i].first);
        QCOMPARE(impresora_.llamadas[i].argumentos, esperado[i].second);
    }
    QCOMPARE(textosDeCajas(),
             QStringList({confirmacionDatos,
                          preguntaFecha + "22/12/2026 09:15:30 " + local_.amText(), finalizado}));
    QCOMPARE(mensajes_.cajas.last().titulo, QStringLiteral("Información"));
    QCOMPARE(mensajes_.cajas.last().botones, Mensajes::Botones::Aceptar);
    QCOMPARE(mensajes_.cajas.last().icono, Mensajes::Icono::Ninguno);
    QVERIFY(mensajes_.cajas.last().detalle.isEmpty());
    QCOMPARE(iRetorno, 1);
}

// The flag reaches the printer inverted: ticked sends "0", unticked "1", as secuenciaCompleta
// shows. The hour limit is sent either way.
void PruebaFiscalizacion::cierreZMarcadoEnviaCero()
{
    DatosFiscalizacion datos = completos();
    datos.cierreZAutomatico = true;
    datos.horaLimite = QStringLiteral("22");

    ejecuta(datos);

    const QList<Llamada> escritas = escrituras();
    const auto z = funcionesEscritas().indexOf("Korvelan_FI_ActivaDesactivaReporteZAutomatico");
    QCOMPARE(escritas[z].argumentos, QList<QByteArray>({"0"}));
    // z + 1 is the recorded wait, so the hour limit is two places after the Z call.
    QCOMPARE(escritas[z + 2].argumentos, QList<QByteArray>({"22"}));
}

void PruebaFiscalizacion::cliche_data()
{
    QTest::addColumn<DatosFiscalizacion>("datos");
    QTest::addColumn<QByteArray>("enviado");
    // Each of the four lines ends in a newline, the empty one too: the optional line leaves a
    // second newline at the end rather than being dropped.
    DatosFiscalizacion sinOpcional = completos();
    sinOpcional.nombre = QStringLiteral("A");
    sinOpcional.direccion = QStringLiteral("B");
    sinOpcional.telefonos = QStringLiteral("C");
    sinOpcional.opcional.clear();
    QTest::newRow("opcional vacía") << sinOpcional << QByteArray("A\nB\nC\n\n");

    DatosFiscalizacion centrados = sinOpcional;
    // Centres the fields in place through their addresses, the optional one included. One letter
    // in 48 leaves 47 spaces, 24 in front and 23 behind; the empty text becomes 48 spaces.
    for (QString *linea :
         {&centrados.nombre, &centrados.direccion, &centrados.telefonos, &centrados.opcional})
        *linea = Centra_Texto(*linea, 48);
    const QByteArray espacios23(23, ' ');
    const QByteArray espacios24(24, ' ');
    QTest::newRow("centradas") << centrados
                               << espacios24 + "A" + espacios23 + "\n" + espacios24 + "B" +
                                      espacios23 + "\n" + espacios24 + "C" + espacios23 + "\n" +
                                      QByteArray(48, ' ') + "\n";
    // The spaces typed around a line reach the printer: centring depends on them, and a trim would
    // move the text to the left edge.
    DatosFiscalizacion sinRecortar = sinOpcional;
    sinRecortar.nombre = QStringLiteral("  A  ");
    QTest::newRow("sin recortar") << sinRecortar << QByteArray("  A  \nB\nC\n\n");
}

void PruebaFiscalizacion::cliche()
{
    QFETCH(DatosFiscalizacion, datos);
    QFETCH(QByteArray, enviado);

    ejecuta(datos);

    QCOMPARE(impresora_.llamadas.last().funcion, QStringLiteral("Korvelan_FI_ProgramaClicheMFD"));
    QCOMPARE(impresora_.llamadas.last().argumentos.value(0), enviado);
}

// Refusals of the clock, the rates and the header leave the run going to its end. Only the clock's
// shows a box at the time; the others are left to the detail of the last box.
void PruebaFiscalizacion::falloDeRelojNoDetiene()
{
    impresora_.retornos[QStringLiteral("Korvelan_FI_FechaHora")] = -2;
    impresora_.retornos[QStringLiteral("Korvelan_FI_ProgramaAlicuota")] = -3;
    impresora_.retornos[QStringLiteral("Korvelan_FI_ProgramaClicheMFD")] = 0;

    ejecuta(completos());

    QCOMPARE(textosDeCajas().mid(2), QStringList({"Parámetro inválido !", finalizado}));
    QCOMPARE(funcionesEscritas().size(), 13);
    QCOMPARE(iRetorno, 1); // the identity's; later codes are not kept
}

void PruebaFiscalizacion::identidadRechazada_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QStringList>("cajas");
    QTest::addColumn<QString>("respuesta");
    const QString error = errorAlFiscalizar;
    QTest::newRow("ya fiscalizada")
        << -26 << QStringList({"Transación ya efectuada !", error, finalizado})
        << "código -26: Transación ya efectuada !";
    QTest::newRow("sin comunicación")
        << 0 << QStringList({"Error de comunicación !", error, finalizado})
        << "código 0: Error de comunicación !";
    QTest::newRow("colgada") << -6
                             << QStringList({"Impresora colgada o desconectada", error, finalizado})
                             << "código -6: Impresora colgada o desconectada";
    // Without a message no box shows at the time; the identity is still not stored.
    QTest::newRow("código sin mensaje") << -9 << QStringList({error, finalizado}) << "código -9";
    QTest::newRow("código lejano sin mensaje")
        << -99 << QStringList({error, finalizado}) << "código -99";
    QTest::newRow("positivo sin mensaje") << 2 << QStringList({error, finalizado}) << "código 2";
}

void PruebaFiscalizacion::identidadRechazada()
{
    QFETCH(int, codigo);
    QFETCH(QStringList, cajas);
    QFETCH(QString, respuesta);
    impresora_.retornos[QStringLiteral("Korvelan_FI_RUCDV")] = codigo;

    ejecuta(completos());

    // Only two writes: nothing after the identity is sent to a printer that does not hold it.
    QCOMPARE(funcionesEscritas(), QStringList({"Korvelan_FI_FechaHora", "Korvelan_FI_RUCDV"}));
    QCOMPARE(textosDeCajas().mid(2), cajas);
    const MensajesGrabados::Caja &ultima = mensajes_.cajas.last();
    QCOMPARE(ultima.titulo, QStringLiteral("Información"));
    // The refused identity and the ten unsent steps; the accepted clock is not listed. Names are
    // padded to the longest plus two, and that is the 36 characters of a receipt step, so 38.
    QCOMPARE(ultima.detalle.size(), 11);
    QCOMPARE(ultima.detalle[0].texto,
             QStringLiteral("RUC, DV y clave").leftJustified(38) + respuesta);
    QVERIFY(ultima.detalle[1].texto.endsWith(QStringLiteral("  no enviado")));
    QCOMPARE(iRetorno, codigo);
}

// The scripted failure strikes the first of the three rates. One recorded rate call shows that
// neither the other rates nor the later steps follow, unlike a refusal by code, after which the
// sequence goes on. The failing call itself is in the list.
void PruebaFiscalizacion::excepcionAbandonaElResto()
{
    impresora_.fallaEn = QStringLiteral("Korvelan_FI_ProgramaAlicuota");

    ejecuta(completos());

    QCOMPARE(impresora_.funcionesLlamadas().last(), QStringLiteral("Korvelan_FI_ProgramaAlicuota"));
    QCOMPARE(impresora_.funcionesLlamadas().count("Korvelan_FI_ProgramaAlicuota"), 1);
    QVERIFY(!impresora_.funcionesLlamadas().contains("Korvelan_FI_ProgramaClicheMFD"));
    QCOMPARE(textosDeCajas().mid(2), QStringList({"Error al fiscalizar equipo", finalizado}));
    QCOMPARE(mensajes_.cajas[2].titulo, QStringLiteral("Información"));
}

void PruebaFiscalizacion::excepcionSeDetalla_data()
{
    QTest::addColumn<QList<QDateTime>>("instantes");
    QTest::addColumn<QStringList>("cajas");
    QTest::addColumn<QString>("linea");
    const QString reloj = QStringLiteral("El reloj del sistema no da una fecha y hora válidas");
    const QString fecha = QStringLiteral("Fecha y hora").leftJustified(38);
    // The first reading is good and the second is not: the clock step had begun, so it is listed
    // as unanswered, with the reason. antes_ is const and can be used here although init has not
    // yet run for the row.
    QTest::newRow("al enviar la hora")
        << QList<QDateTime>({antes_, QDateTime()})
        << QStringList({preguntaFecha + "22/12/2026 09:15:30 " + local_.amText(), errorAlFiscalizar,
                        finalizado})
        << fecha + "sin respuesta: " + reloj;
    // Invalid at the first reading: the date question never shows, and the clock step is listed as
    // not sent, with the same reason.
    QTest::newRow("al confirmar la fecha")
        << QList<QDateTime>({QDateTime()}) << QStringList({errorAlFiscalizar, finalizado})
        << fecha + "no enviado: " + reloj;
}

// The boxes stay as they are; the detail says why the sequence broke off, on its step.
void PruebaFiscalizacion::excepcionSeDetalla()
{
    QFETCH(QList<QDateTime>, instantes);
    QFETCH(QStringList, cajas);
    QFETCH(QString, linea);
    reloj_.instantes = instantes;

    ejecuta(completos());

    QVERIFY(funcionesEscritas().isEmpty());
    QCOMPARE(textosDeCajas().mid(1), cajas);
    const MensajesGrabados::Caja &ultima = mensajes_.cajas.last();
    // Twelve lines, one for each step, since none was done; the reason stands on the first alone.
    QCOMPARE(ultima.detalle.size(), 12);
    QCOMPARE(ultima.detalle[0].texto, linea);
    QCOMPARE(ultima.detalle[1].texto,
             QStringLiteral("RUC, DV y clave").leftJustified(38) + "no enviado");
    QVERIFY(mensajes_.cajas[mensajes_.cajas.size() - 2].detalle.isEmpty());
}

void PruebaFiscalizacion::noCodificableNoEnviaNada_data()
{
    QTest::addColumn<DatosFiscalizacion>("datos");
    QTest::addColumn<QString>("aviso");
    auto con = [](QString DatosFiscalizacion::*campo, const QString &texto) {
        DatosFiscalizacion datos = completos();
        datos.*campo = texto;
        return datos;
    };
    const QString aviso =
        QStringLiteral("El campo \"%1\" tiene un carácter que la impresora no puede grabar: %2");
    // The notice quotes the character and its code point, in at least four hexadecimal digits as
    // U+0416 shows.
    const QString chino = QStringLiteral("«中» (U+4E2D)");
    QTest::newRow("RUC") << con(&DatosFiscalizacion::ruc, "8-中-1") << aviso.arg("RUC", chino);
    QTest::newRow("DV") << con(&DatosFiscalizacion::dv, "中") << aviso.arg("DV", chino);
    QTest::newRow("clave") << con(&DatosFiscalizacion::clave, "CLAVE中")
                           << aviso.arg("Clave", chino);
    // The é exists in Latin-1 and passes. The face lies beyond U+FFFF and takes two UTF-16 units
    // in a QString, so the check must read whole code points to name U+1F642 instead of half a
    // pair.
    QTest::newRow("razón social") << con(&DatosFiscalizacion::nombre, "Café 🙂")
                                  << aviso.arg("Razón social",
                                               QStringLiteral("«🙂» (U+1F642)"));
    QTest::newRow("dirección") << con(&DatosFiscalizacion::direccion, "Ж")
                               << aviso.arg("Dirección fiscal", QStringLiteral("«Ж» (U+0416)"));
    QTest::newRow("teléfonos") << con(&DatosFiscalizacion::telefonos, "507中")
                               << aviso.arg("Teléfonos", chino);
    QTest::newRow("opcional") << con(&DatosFiscalizacion::opcional, "中")
                              << aviso.arg("Información opcional", chino);
    // Optional line and DV are both bad; the notice names the DV, which comes earlier in the order
    // of the fields.
    DatosFiscalizacion dos = con(&DatosFiscalizacion::opcional, "Ж");
    dos.dv = QStringLiteral("中");
    QTest::newRow("el primero se nombra") << dos << aviso.arg("DV", chino);
}

// Found before anything is sent: otherwise the identity would be written and the header not.
void PruebaFiscalizacion::noCodificableNoEnviaNada()
{
    QFETCH(DatosFiscalizacion, datos);
    QFETCH(QString, aviso);

    ejecuta(datos);

    QCOMPARE(textosDeCajas(), QStringList({aviso}));
    QCOMPARE(mensajes_.cajas[0].titulo, QStringLiteral("Importante"));
    QCOMPARE(mensajes_.cajas[0].botones, Mensajes::Botones::Aceptar);
    QCOMPARE(mensajes_.cajas[0].icono, Mensajes::Icono::Ninguno);
    QVERIFY(impresora_.llamadas.isEmpty());
    QCOMPARE(reloj_.lecturas(), 0);
}

void PruebaFiscalizacion::primeraConfirmacionMuestraLoQueSeGrabara()
{
    DatosFiscalizacion datos = completos();
    // The closing space is shown as a middle dot, since at the end of a line it would go unseen
    // though it is part of the RUC typed.
    datos.ruc = QStringLiteral("E-12-342 ");
    datos.dv = QStringLiteral("11");
    datos.nombre = Centra_Texto(datos.nombre, 48);
    mensajes_.guion = {Mensajes::Respuesta::Cancelar};

    ejecuta(datos);

    using Linea = Mensajes::LineaDetalle;
    // Fifty characters: two plus signs around the 48 columns of the header, so the frame shows
    // where each line starts and ends within that width.
    const QString regla = QStringLiteral("+----:----1----:----2----:----3----:----4----:---+");
    // An empty entry is a blank line, and true sets the flag of the line, here because the DV
    // given, 11, differs from the calculated 10. The mismatch warns, and the question is still
    // asked. The centred name has 21 characters, so 14 spaces before and 13 after; the other lines
    // are padded on the right to 48.
    const QList<Linea> esperado = {
        {QStringLiteral("Impresora KV-6100 RSTG, serie KV61000000001")},
        {},
        {QStringLiteral("RUC:   E-12-342·")},
        {QStringLiteral("DV:    11   DV no corresponde al RUC (calculado: 10)"), true},
        {QStringLiteral("Clave: CLAVE-01")},
        {},
        {regla},
        {QStringLiteral("|              Panadería Ñandú, S.A.             |")},
        {QStringLiteral("|Calle 50, Ciudad de Panamá                      |")},
        {QStringLiteral("|507-123-4567                                    |")},
        {QStringLiteral("|Sucursal 2                                      |")},
        {regla},
        {},
        {QStringLiteral("Moneda B/  Alícuotas 0700 1000 1500  Z automático no  Límite 05")},
    };
    QCOMPARE(mensajes_.cajas.size(), 1);
    QCOMPARE(mensajes_.cajas[0].texto, confirmacionDatos);
    QCOMPARE(mensajes_.cajas[0].detalle, esperado);
    QCOMPARE(impresora_.funcionesLlamadas(), lecturas);
}

// Half past midnight tells the two formats apart: the question uses the twelve-hour clock,
// 12:30:00 with the AM text, and the printer gets the hour as 00, in 010127003007.
void PruebaFiscalizacion::medianocheYMedia()
{
    reloj_.instantes = {QDateTime(QDate(2027, 1, 1), QTime(0, 30, 0)),
                        QDateTime(QDate(2027, 1, 1), QTime(0, 30, 7))};

    ejecuta(completos());

    QCOMPARE(mensajes_.cajas[1].texto, preguntaFecha + "01/01/2027 12:30:00 " + local_.amText());
    QCOMPARE(escrituras()[0].argumentos[0], QByteArray("010127003007"));
}

using Turnos = QHash<QString, QList<int>>;
using Respuestas = QHash<QString, QList<QByteArray>>;
// The aliases matter here: the comma inside the QHash type would split the macro's argument in
// two.
Q_DECLARE_METATYPE(Turnos)
Q_DECLARE_METATYPE(Respuestas)

void PruebaFiscalizacion::turnosDeLaFila()
{
    // QFETCH finds columns by name and type, so a table that uses this helper must have both,
    // retornos and respuestas, even when its rows leave them empty.
    QFETCH(Turnos, retornos);
    QFETCH(Respuestas, respuestas);
    impresora_.retornosEnTurno = retornos;
    impresora_.respuestasEnTurno = respuestas;
}

const QString otraSerie = QStringLiteral("La impresora conectada tiene la serie %1, no la "
                                         "KV61000000001 que muestra la ventana. Presione "
                                         "\"Actualizar\" y revise los datos; no se envió nada a "
                                         "la impresora.");
const QString conRuc = QStringLiteral("Esta impresora ya tiene grabado el RUC %1: no se puede "
                                      "fiscalizar de nuevo. No se envió nada a la impresora.");

// Serials and taxpayer numbers with what the trim rule keeps or drops around them.
void PruebaFiscalizacion::equipoVerificado_data()
{
    QTest::addColumn<QByteArray>("serie");
    QTest::addColumn<QByteArray>("ruc");
    QTest::newRow("tal cual") << QByteArray("KV61000000001") << QByteArray();
    // Spaces and control characters are trimmed at both ends before comparing. A RUC answer of
    // nothing else trims to empty and so counts as a printer without one.
    QTest::newRow("espacios y controles alrededor")
        << QByteArray("\x01 KV61000000001\t\x1F") << QByteArray(" \x01\x1F ");
    // The explicit size of 17 keeps what follows the zero, 13 + 1 + 3 bytes; the reader must stop
    // at the zero, or XYZ would make it another serial.
    QTest::newRow("cero tras la serie") << QByteArray("KV61000000001\0XYZ", 17) << QByteArray();
}

void PruebaFiscalizacion::equipoVerificado()
{
    QFETCH(QByteArray, serie);
    QFETCH(QByteArray, ruc);
    impresora_.respuestas[funcionSerie] = serie;
    impresora_.respuestas[funcionRuc] = ruc;

    ejecuta(completos());

    QCOMPARE(funcionesEscritas().size(), 13);
    QCOMPARE(textosDeCajas().last(), finalizado);
}

const QString lecturaFallida =
    QStringLiteral("No se pudo leer %1 (%2). No se envió nada a la impresora.");
const QString delRuc = QStringLiteral("el RUC grabado en la impresora");
const QString deLaSerie = QStringLiteral("el número de serie de la impresora");

void PruebaFiscalizacion::equipoCambiadoNoRecibeNada_data()
{
    QTest::addColumn<Respuestas>("respuestas");
    QTest::addColumn<Turnos>("retornos");
    QTest::addColumn<QStringList>("cajas");
    QTest::addColumn<QStringList>("llamadas");
    const QString fecha = preguntaFecha + "22/12/2026 09:15:30 " +
                          QLocale(QLocale::English, QLocale::UnitedStates).amText();
    const QStringList confirmadas = {confirmacionDatos, fecha};
    const QStringList dosVeces = lecturas + lecturas;

    QTest::newRow("otra serie antes de la primera confirmación")
        << Respuestas{{funcionSerie, {"KV61000000002"}}} << Turnos()
        << QStringList({otraSerie.arg("KV61000000002")}) << lecturas;
    // The first read gives the serial on show and the second another, as if the printer was
    // swapped while a question was open.
    QTest::newRow("otra serie entre las confirmaciones")
        << Respuestas{{funcionSerie, {"KV61000000001", "KV61000000002"}}} << Turnos()
        << confirmadas + QStringList({otraSerie.arg("KV61000000002")}) << dosVeces;
    QTest::newRow("sin serie")
        << Respuestas{{funcionSerie, {" \x01 "}}} << Turnos()
        << QStringList({"La impresora conectada no informa su número de serie. Presione "
                        "\"Actualizar\" y revise la conexión; no se envió nada a la impresora."})
        << lecturas;
    // A non-breaking space, A0 in Latin-1, is not among the trimmed characters, so the serial
    // differs although both look alike; the notice shows it as read.
    QTest::newRow("espacio duro no se recorta")
        << Respuestas{{funcionSerie, {"\xA0KV61000000001"}}} << Turnos()
        << QStringList({otraSerie.arg(QStringLiteral("\u00A0KV61000000001"))}) << lecturas;
    QTest::newRow("RUC grabado en la primera")
        << Respuestas{{funcionRuc, {"  8-123-456 "}}} << Turnos()
        << QStringList({conRuc.arg("8-123-456")}) << lecturas;
    QTest::newRow("RUC grabado entre las confirmaciones")
        << Respuestas{{funcionRuc, {"", "8-123-456"}}} << Turnos()
        << confirmadas + QStringList({conRuc.arg("8-123-456")}) << dosVeces;
    // For the same reason a lone non-breaking space counts as a stored RUC and stops the run.
    QTest::newRow("RUC de un espacio duro")
        << Respuestas{{funcionRuc, {"\xA0"}}} << Turnos()
        << QStringList({conRuc.arg(QStringLiteral("\u00A0"))}) << lecturas;
    // A failed read leaves a blank buffer: a fiscalized printer would look new.
    QTest::newRow("RUC sin puerto")
        << Respuestas() << Turnos{{funcionRuc, {-5}}}
        << QStringList({lecturaFallida.arg(
               delRuc, QStringLiteral("código -5: Error al abrir el puerto de comunicación"))})
        << QStringList({funcionRuc});
    // The first read answers 1 and the next -99, so the stop comes after both questions. The
    // serial is not read again: the failed RUC read ends the check.
    QTest::newRow("RUC sin mensaje entre las confirmaciones")
        << Respuestas() << Turnos{{funcionRuc, {1, -99}}}
        << confirmadas + QStringList({lecturaFallida.arg(delRuc, QStringLiteral("código -99"))})
        << lecturas + QStringList({funcionRuc});
    QTest::newRow("serie sin mensaje")
        << Respuestas() << Turnos{{funcionSerie, {-99}}}
        << QStringList({lecturaFallida.arg(deLaSerie, QStringLiteral("código -99"))}) << lecturas;
    // The status warning counts as answered: what the buffer holds decides.
    QTest::newRow("RUC grabado con aviso de estado")
        << Respuestas{{funcionRuc, {"8-123-456"}}} << Turnos{{funcionRuc, {-27}}}
        << QStringList({conRuc.arg("8-123-456")}) << lecturas;
    QTest::newRow("otra serie con aviso de estado")
        << Respuestas{{funcionSerie, {"KV61000000002"}}} << Turnos{{funcionSerie, {-27}}}
        << QStringList({otraSerie.arg("KV61000000002")}) << lecturas;
    // For reads too, a positive code other than 1 is a failure: the buffer holds the right serial
    // and is not used.
    QTest::newRow("serie positiva")
        << Respuestas() << Turnos{{funcionSerie, {2}}}
        << QStringList({lecturaFallida.arg(deLaSerie, QStringLiteral("código 2"))}) << lecturas;
    QTest::newRow("serie sin comunicación")
        << Respuestas() << Turnos{{funcionSerie, {0}}}
        << QStringList(
               {lecturaFallida.arg(deLaSerie, QStringLiteral("código 0: Error de comunicación !"))})
        << lecturas;
    QTest::newRow("serie colgada entre las confirmaciones")
        << Respuestas() << Turnos{{funcionSerie, {1, -6}}}
        << confirmadas +
               QStringList({lecturaFallida.arg(
                   deLaSerie, QStringLiteral("código -6: Impresora colgada o desconectada"))})
        << dosVeces;
}

// The printer attached is read anew before the first confirmation and again right before the
// clock: a stop there sends nothing, and is no failure of the sequence.
void PruebaFiscalizacion::equipoCambiadoNoRecibeNada()
{
    QFETCH(QStringList, cajas);
    QFETCH(QStringList, llamadas);
    turnosDeLaFila();

    ejecuta(completos());

    QCOMPARE(textosDeCajas(), cajas);
    QCOMPARE(impresora_.funcionesLlamadas(), llamadas);
    // One box says why, whatever the code; the return-code table's box is not shown besides.
    const MensajesGrabados::Caja &ultima = mensajes_.cajas.last();
    QCOMPARE(ultima.titulo, QStringLiteral("Importante"));
    QCOMPARE(ultima.botones, Mensajes::Botones::Aceptar);
    QCOMPARE(ultima.icono, Mensajes::Icono::Ninguno);
    QVERIFY(ultima.detalle.isEmpty());
}

// An empty serial in the window does not match: both reads are made, the serial found is named and
// the notice has its own wording, with no blank in place of the missing one.
void PruebaFiscalizacion::otraSerieSinSerieMostrada()
{
    DatosFiscalizacion datos = completos();
    datos.serie.clear();

    ejecuta(datos);

    QCOMPARE(mensajes_.cajas.size(), 1);
    const MensajesGrabados::Caja &caja = mensajes_.cajas[0];
    QCOMPARE(caja.texto, QStringLiteral("La impresora conectada tiene la serie KV61000000001, y "
                                        "la ventana no muestra ninguna. Presione "
                                        "\"Actualizar\" y revise los datos; no se envió nada a "
                                        "la impresora."));
    QCOMPARE(caja.titulo, QStringLiteral("Importante"));
    QCOMPARE(caja.botones, Mensajes::Botones::Aceptar);
    QCOMPARE(caja.icono, Mensajes::Icono::Ninguno);
    QVERIFY(caja.detalle.isEmpty());
    QCOMPARE(impresora_.funcionesLlamadas(), lecturas);
}

void PruebaFiscalizacion::detalleDeLoRechazado_data()
{
    QTest::addColumn<Turnos>("retornos");
    QTest::addColumn<QString>("fallaEn");
    QTest::addColumn<QStringList>("cajas");
    QTest::addColumn<QStringList>("detalle");
    const QString invalido = QStringLiteral("  código -2: Parámetro inválido !");
    struct Solo
    {
        const char *funcion;
        int turno;
        const char *nombre;
    };
    const Solo pasos[] = {
        {"Korvelan_FI_FechaHora", 0, "Fecha y hora"},
        {"Korvelan_FI_ProgramaDescripcionCompNoFiscal", 0,
         "Comprobante no fiscal 1 \"no importa\""},
        {"Korvelan_FI_ProgramaDescripcionCompNoFiscal", 1,
         "Comprobante no fiscal 2 \"no importa\""},
        {"Korvelan_FI_ProgramaDescripcionCompNoFiscal", 2,
         "Comprobante no fiscal 3 \"no importa\""},
        {"Korvelan_FI_CambiaSimboloMoneda", 0, "Símbolo de moneda B/"},
        {"Korvelan_FI_ProgramaAlicuota", 0, "Alícuota 0700"},
        {"Korvelan_FI_ProgramaAlicuota", 1, "Alícuota 1000"},
        {"Korvelan_FI_ProgramaAlicuota", 2, "Alícuota 1500"},
        {"Korvelan_FI_ActivaDesactivaReporteZAutomatico", 0, "Cierre Z automático no"},
        {"Korvelan_FI_HoraLimiteReporteZ", 0, "Límite de horas 05"},
        {"Korvelan_FI_ProgramaClicheMFD", 0, "Encabezado"},
    };
    for (const Solo &paso : pasos) {
        QList<int> turnos(paso.turno, 1);
        turnos.append(-2);
        const bool informado = paso.turno == 0 && QByteArray(paso.funcion).endsWith("FechaHora");
        QStringList cajas;
        if (informado)
            cajas << "Parámetro inválido !";
        cajas << finalizado;
        QTest::addRow("%s rechaza", paso.nombre)
            << Turnos{{paso.funcion, turnos}} << QString() << cajas
            << QStringList({QString::fromUtf8(paso.nombre) + invalido});
    }
    QTest::newRow("uno rechaza y otro avisa")
        << Turnos{{"Korvelan_FI_ProgramaAlicuota", {1, -3}},
                  {"Korvelan_FI_ProgramaClicheMFD", {-27}}}
        << QString() << QStringList({finalizado})
        << QStringList({"Alícuota 1000  código -3: Alicuota no programada !",
                        "Encabezado     código -27: Aviso de estado, revise el papel y la tapa"});
    // Only 1 is success: a positive code is a refusal too.
    QTest::newRow("positivo") << Turnos{{"Korvelan_FI_HoraLimiteReporteZ", {2}}} << QString()
                              << QStringList({finalizado})
                              << QStringList({"Límite de horas 05  código 2"});
    QTest::newRow("identidad rechazada")
        << Turnos{{"Korvelan_FI_RUCDV", {-26}}} << QString()
        << QStringList({"Transación ya efectuada !", errorAlFiscalizar, finalizado})
        << QStringList({
               "RUC, DV y clave                       código -26: Transación ya efectuada !",
               "Comprobante no fiscal 1 \"no importa\"  no enviado",
               "Comprobante no fiscal 2 \"no importa\"  no enviado",
               "Comprobante no fiscal 3 \"no importa\"  no enviado",
               "Símbolo de moneda B/                  no enviado",
               "Alícuota 0700                         no enviado",
               "Alícuota 1000                         no enviado",
               "Alícuota 1500                         no enviado",
               "Cierre Z automático no                no enviado",
               "Límite de horas 05                    no enviado",
               "Encabezado                            no enviado",
           });
    QTest::newRow("reloj rechazado y falla a media secuencia")
        << Turnos{{"Korvelan_FI_FechaHora", {0}}} << QString("Korvelan_FI_ProgramaAlicuota")
        << QStringList({"Error de comunicación !", errorAlFiscalizar, finalizado})
        << QStringList({
               "Fecha y hora            código 0: Error de comunicación !",
               "Alícuota 0700           sin respuesta: falla simulada en "
               "Korvelan_FI_ProgramaAlicuota",
               "Alícuota 1000           no enviado",
               "Alícuota 1500           no enviado",
               "Cierre Z automático no  no enviado",
               "Límite de horas 05      no enviado",
               "Encabezado              no enviado",
           });
}

// Whatever the printer refused is named in the last box, with what was never sent.
void PruebaFiscalizacion::detalleDeLoRechazado()
{
    QFETCH(Turnos, retornos);
    QFETCH(QString, fallaEn);
    QFETCH(QStringList, cajas);
    QFETCH(QStringList, detalle);
    impresora_.retornosEnTurno = retornos;
    impresora_.fallaEn = fallaEn;

    ejecuta(completos());

    QCOMPARE(textosDeCajas().mid(2), cajas);
    const MensajesGrabados::Caja &ultima = mensajes_.cajas.last();
    QCOMPARE(ultima.titulo, QStringLiteral("Información"));
    QCOMPARE(ultima.botones, Mensajes::Botones::Aceptar);
    QCOMPARE(ultima.icono, Mensajes::Icono::Ninguno);
    QStringList lineas;
    for (const Mensajes::LineaDetalle &linea : ultima.detalle)
        lineas << linea.texto;
    QCOMPARE(lineas, detalle);
    QVERIFY(ultima.documentos.isEmpty());
    // The error box itself stays plain: the detail closes the run.
    for (const MensajesGrabados::Caja &caja : mensajes_.cajas.mid(2, mensajes_.cajas.size() - 3))
        QVERIFY(caja.detalle.isEmpty());
}

// Each call is announced right before it is made, each step of the sequence by number and name;
// only the steps write into the printer.
void PruebaFiscalizacion::cadaLlamadaSeAnuncia()
{
    // Announcements go into the printer's call list under a mark for reading or writing, so one
    // comparison proves that each comes right before its call and not in a batch.
    avance_.alAnunciar = [this](const Tarea &tarea) {
        impresora_.llamadas.append(
            {(tarea.graba ? QStringLiteral("[graba] ") : QStringLiteral("[lee] ")) + tarea.texto,
             {}});
    };

    ejecuta(completos());

    const QString lee = QStringLiteral("[lee] Leyendo la impresora…");
    auto paso = [](int numero, const char *nombre) {
        return QStringLiteral("[graba] Programando la impresora: paso %1 de 12 (%2)")
            .arg(numero)
            .arg(QString::fromUtf8(nombre));
    };
    const QStringList esperado = {
        lee,
        "Korvelan_FI_CGC_IE",
        lee,
        "Korvelan_FI_NumeroSerieMFD",
        lee,
        "Korvelan_FI_CGC_IE",
        lee,
        "Korvelan_FI_NumeroSerieMFD",
        paso(1, "Fecha y hora"),
        "Korvelan_FI_FechaHora",
        paso(2, "RUC, DV y clave"),
        "Korvelan_FI_RUCDV",
        paso(3, "Comprobante no fiscal 1 \"no importa\""),
        "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
        paso(4, "Comprobante no fiscal 2 \"no importa\""),
        "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
        paso(5, "Comprobante no fiscal 3 \"no importa\""),
        "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
        paso(6, "Símbolo de moneda B/"),
        "Korvelan_FI_CambiaSimboloMoneda",
        paso(7, "Alícuota 0700"),
        "Korvelan_FI_ProgramaAlicuota",
        paso(8, "Alícuota 1000"),
        "Korvelan_FI_ProgramaAlicuota",
        paso(9, "Alícuota 1500"),
        "Korvelan_FI_ProgramaAlicuota",
        paso(10, "Cierre Z automático no"),
        "Korvelan_FI_ActivaDesactivaReporteZAutomatico",
        "espera",
        paso(11, "Límite de horas 05"),
        "Korvelan_FI_HoraLimiteReporteZ",
        paso(12, "Encabezado"),
        "Korvelan_FI_ProgramaClicheMFD",
    };
    QCOMPARE(impresora_.funcionesLlamadas(), esperado);
}

QStringList PruebaFiscalizacion::detalleFinal() const
{
    QStringList lineas;
    for (const Mensajes::LineaDetalle &linea : mensajes_.cajas.last().detalle)
        lineas << linea.texto;
    return lineas;
}

// Must equal the RUC in completos, since the run compares what it sent with what the printer gives
// back.
const QString rucEnviado = QStringLiteral("155625946-2-2016");
const QString avisoLeido = QStringLiteral("La impresora respondió con un aviso de estado (código "
                                          "-27): revise el papel y la tapa antes de seguir.");
// Opens the closing detail when the identity gets an unclear code and the RUC read after it fails
// as well, so that nothing tells whether the printer stored it.
const QString sinConfirmar =
    QStringLiteral("No se pudo confirmar si la impresora guardó el RUC. Revise la conexión y "
                   "presione «Fiscalizar Equipo» de nuevo, sin presionar «Actualizar»: si la "
                   "impresora guarda este RUC, el programa ofrece completar la programación.");
// The order counts: programacionTerminadaNoSeCompleta_data skips the first four, two reads, clock
// and identity, to get the functions of the later steps.
const QStringList todasLasFunciones = {
    "Korvelan_FI_CGC_IE",
    "Korvelan_FI_NumeroSerieMFD",
    "Korvelan_FI_FechaHora",
    "Korvelan_FI_RUCDV",
    "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
    "Korvelan_FI_CambiaSimboloMoneda",
    "Korvelan_FI_ProgramaAlicuota",
    "Korvelan_FI_ActivaDesactivaReporteZAutomatico",
    "Korvelan_FI_HoraLimiteReporteZ",
    "Korvelan_FI_ProgramaClicheMFD",
};
const QStringList hastaIdentidad = {"Korvelan_FI_FechaHora", "Korvelan_FI_RUCDV"};
// Ten steps and the wait, eleven entries; with hastaIdentidad they make the 13 of a complete run.
const QStringList trasIdentidad = {
    "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
    "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
    "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
    "Korvelan_FI_CambiaSimboloMoneda",
    "Korvelan_FI_ProgramaAlicuota",
    "Korvelan_FI_ProgramaAlicuota",
    "Korvelan_FI_ProgramaAlicuota",
    "Korvelan_FI_ActivaDesactivaReporteZAutomatico",
    "espera",
    "Korvelan_FI_HoraLimiteReporteZ",
    "Korvelan_FI_ProgramaClicheMFD",
};

void PruebaFiscalizacion::avisoDeEstadoNoEsRechazo_data()
{
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<Turnos>("retornos");
    QTest::addColumn<Respuestas>("respuestas");
    QTest::addColumn<QStringList>("escritas");
    QTest::addColumn<bool>("avisoAlConfirmar");
    QTest::addColumn<QStringList>("detalle");
    const QString rucdv = QStringLiteral("Korvelan_FI_RUCDV");
    const QStringList todas = hastaIdentidad + trasIdentidad;
    // The two checks find a new printer; the read after the identity, what the test gives.
    auto leido = [&](const QByteArray &tras) { return Respuestas{{funcionRuc, {"", "", tras}}}; };
    const QByteArray ruc = rucEnviado.toLatin1();
    const QString identidad = QStringLiteral("RUC, DV y clave").leftJustified(38);
    const QString sola = QStringLiteral("RUC, DV y clave  "); // the one line, two columns apart
    const QString guardado = QStringLiteral(", pero la impresora guarda el RUC enviado");

    Turnos pocoPapel;
    for (const QString &funcion : todasLasFunciones)
        pocoPapel[funcion] = QList<int>(3, -27);
    QStringList todoAviso;
    for (const char *paso :
         {"Fecha y hora", "RUC, DV y clave", "Comprobante no fiscal 1 \"no importa\"",
          "Comprobante no fiscal 2 \"no importa\"", "Comprobante no fiscal 3 \"no importa\"",
          "Símbolo de moneda B/", "Alícuota 0700", "Alícuota 1000", "Alícuota 1500",
          "Cierre Z automático no", "Límite de horas 05", "Encabezado"}) {
        todoAviso << QString::fromUtf8(paso).leftJustified(38) +
                         "código -27: Aviso de estado, revise el papel y la tapa" +
                         (QByteArray(paso).startsWith("RUC") ? guardado : QString());
    }
    QTest::newRow("todo responde -27 con su trabajo hecho")
        << rucEnviado << pocoPapel << leido(ruc) << todas << true << todoAviso;
    QTest::newRow("lecturas -27 con sus datos en una impresora nueva")
        << rucEnviado << Turnos{{funcionRuc, {-27, -27}}, {funcionSerie, {-27, -27}}}
        << Respuestas() << todas << true << QStringList();
    QTest::newRow("RUCDV 0 con el RUC leído")
        << rucEnviado << Turnos{{rucdv, {0}}} << leido(ruc) << todas << false
        << QStringList({sola + "código 0: Error de comunicación !" + guardado});
    QTest::newRow("RUCDV -27 con el RUC leído y un aviso")
        << rucEnviado << Turnos{{rucdv, {-27}}, {funcionRuc, {1, 1, -27}}}
        << leido("  " + ruc + " ") << todas << false
        << QStringList(
               {sola + "código -27: Aviso de estado, revise el papel y la tapa" + guardado});
    // The read holds 18 characters of a longer RUC.
    QTest::newRow("RUCDV -27 con un RUC largo leído en sus 18")
        << QStringLiteral("155625946-2-2016-EXTRA") << Turnos{{rucdv, {-27}}}
        << leido("155625946-2-2016-E") << todas << false
        << QStringList(
               {sola + "código -27: Aviso de estado, revise el papel y la tapa" + guardado});

    QStringList sinEnviar;
    for (const char *paso :
         {"Comprobante no fiscal 1 \"no importa\"", "Comprobante no fiscal 2 \"no importa\"",
          "Comprobante no fiscal 3 \"no importa\"", "Símbolo de moneda B/", "Alícuota 0700",
          "Alícuota 1000", "Alícuota 1500", "Cierre Z automático no", "Límite de horas 05",
          "Encabezado"})
        sinEnviar << QString::fromUtf8(paso).leftJustified(38) + "no enviado";
    QTest::newRow("RUCDV -27 sin nada leído")
        << rucEnviado << Turnos{{rucdv, {-27}}} << leido("") << hastaIdentidad << false
        << QStringList({identidad + "código -27: Aviso de estado, revise el papel y la tapa"}) +
               sinEnviar;
    QTest::newRow("RUCDV 0 con otro RUC leído")
        << rucEnviado << Turnos{{rucdv, {0}}} << leido("8-123-456") << hastaIdentidad << false
        << QStringList({identidad + "código 0: Error de comunicación !"}) + sinEnviar;
    QTest::newRow("RUCDV 0 y la lectura 0")
        << rucEnviado << Turnos{{rucdv, {0}}, {funcionRuc, {1, 1, 0}}} << leido(ruc)
        << hastaIdentidad << false
        << QStringList({sinConfirmar, "", identidad + "código 0: Error de comunicación !"}) +
               sinEnviar;
}

// A status warning is not a refusal: what the printer holds decides.
void PruebaFiscalizacion::avisoDeEstadoNoEsRechazo()
{
    QFETCH(QString, ruc);
    QFETCH(Turnos, retornos);
    QFETCH(QStringList, escritas);
    QFETCH(bool, avisoAlConfirmar);
    QFETCH(QStringList, detalle);
    turnosDeLaFila();
    DatosFiscalizacion datos = completos();
    datos.ruc = ruc;

    ejecuta(datos);

    QCOMPARE(funcionesEscritas(), escritas);
    const MensajesGrabados::Caja &primera = mensajes_.cajas.first();
    QCOMPARE(primera.texto, confirmacionDatos);
    const bool conAviso = primera.detalle.value(0) == Mensajes::LineaDetalle{avisoLeido, true};
    QCOMPARE(conAviso, avisoAlConfirmar);
    if (conAviso) {
        QCOMPARE(primera.detalle.value(1), Mensajes::LineaDetalle());
        QVERIFY(primera.detalle.value(2).texto.startsWith(QStringLiteral("Impresora ")));
    }
    QCOMPARE(mensajes_.cajas.last().texto, finalizado);
    QCOMPARE(detalleFinal(), detalle);
    // Only the read right after an unclear identity is added.
    const qsizetype lecturasDeRuc = impresora_.funcionesLlamadas().count(funcionRuc);
    // Two reads belong to the checks. The third is made when RUCDV answers something other than 1,
    // which is so in each row that scripts it.
    QCOMPARE(lecturasDeRuc, retornos.contains("Korvelan_FI_RUCDV") ? 3 : 2);
}

void PruebaFiscalizacion::cortaTrasIdentidad()
{
    impresora_.respuestas[funcionRuc] = rucEnviado.toLatin1();
    impresora_.fallaEn.clear();
    impresora_.retornos.clear();
    impresora_.retornosEnTurno.clear();
    impresora_.llamadas.clear();
    mensajes_.cajas.clear();
    avance_.tareas.clear();
}

QStringList PruebaFiscalizacion::escritasConArgumento() const
{
    QStringList escritas;
    for (const Llamada &llamada : escrituras())
        escritas << llamada.funcion + u' ' + QString::fromLatin1(llamada.argumentos.value(0));
    return escritas;
}

const QString ofrecerCompletar = QStringLiteral(
    "La programación de la impresora KV-6100 RSTG, serie KV61000000001, quedó sin terminar: ya "
    "guarda el RUC 155625946-2-2016. ¿Desea completarla? No se envían de nuevo la fecha y hora, "
    "el RUC, DV y clave ni los pasos que la impresora ya guarda; se envía lo siguiente.");
const QString yaTerminada = QStringLiteral(
    "La programación de esta impresora ya había terminado: la impresora guarda su encabezado. Se "
    "borró su registro; no queda nada que enviar.");
const QString funcionCliche = QStringLiteral("Korvelan_FI_ClichePropietario");
const QByteArray clicheEnviado = "Panader\xED"
                                 "a \xD1"
                                 "and\xFA, S.A.\nCalle 50, Ciudad de Panam\xE1\n507-123-4567\n"
                                 "Sucursal 2\n";
// The ten steps after the identity as sent, each with its first argument.
const QStringList restoEnviado = {
    "Korvelan_FI_ProgramaDescripcionCompNoFiscal 1",
    "Korvelan_FI_ProgramaDescripcionCompNoFiscal 2",
    "Korvelan_FI_ProgramaDescripcionCompNoFiscal 3",
    "Korvelan_FI_CambiaSimboloMoneda B/",
    "Korvelan_FI_ProgramaAlicuota 0700",
    "Korvelan_FI_ProgramaAlicuota 1000",
    "Korvelan_FI_ProgramaAlicuota 1500",
    "Korvelan_FI_ActivaDesactivaReporteZAutomatico 1",
    "espera 60",
    "Korvelan_FI_HoraLimiteReporteZ 05",
    "Korvelan_FI_ProgramaClicheMFD " + QString::fromLatin1(clicheEnviado),
};

// The header as the printer's read answers it once it holds these four lines.
QByteArray clicheLeido(const QList<QByteArray> &lineas)
{
    QByteArray leido;
    for (const QByteArray &linea : lineas)
        leido += linea.leftJustified(48, ' ');
    return leido.left(155);
}

void PruebaFiscalizacion::completaSoloLoQueFalta_data()
{
    QTest::addColumn<Turnos>("retornos");
    QTest::addColumn<QString>("fallaEn");
    QTest::addColumn<Respuestas>("respuestas");
    QTest::addColumn<QStringList>("enviadas");
    QTest::addColumn<QString>("sinRespuesta");
    const Respuestas nueva{{funcionRuc, {"", ""}}};
    QTest::newRow("un paso tras la identidad rechazado")
        << Turnos{{"Korvelan_FI_ProgramaAlicuota", {1, 0}}} << QString() << nueva
        << restoEnviado.mid(5, 1) << QString();
    QTest::newRow("el encabezado sin respuesta")
        << Turnos() << QString("Korvelan_FI_ProgramaClicheMFD") << nueva << restoEnviado.mid(10)
        << QStringLiteral("Encabezado");
    // The sequence stopped itself, but the record cannot tell that from a cut.
    QTest::newRow("la identidad sin confirmar")
        << Turnos{{"Korvelan_FI_RUCDV", {0}}, {funcionRuc, {1, 1, 0}}} << QString() << nueva
        << restoEnviado << QStringLiteral("Comprobante no fiscal 1 \"no importa\"");
    QTest::newRow("cortada en el primer comprobante")
        << Turnos() << QString("Korvelan_FI_ProgramaDescripcionCompNoFiscal") << nueva
        << restoEnviado << QStringLiteral("Comprobante no fiscal 1 \"no importa\"");
    QTest::newRow("cortada en una alícuota")
        << Turnos() << QString("Korvelan_FI_ProgramaAlicuota") << nueva << restoEnviado.mid(4)
        << QStringLiteral("Alícuota 0700");
}

// The offer names what is sent and the step whose answer was lost, then exactly the steps the
// printer lacks go out, the identity read again first; the closing box lists all twelve.
void PruebaFiscalizacion::completaSoloLoQueFalta()
{
    QFETCH(QString, fallaEn);
    QFETCH(QStringList, enviadas);
    QFETCH(QString, sinRespuesta);
    turnosDeLaFila();
    impresora_.fallaEn = fallaEn;
    ejecuta(completos());
    QVERIFY(funcionesEscritas().contains("Korvelan_FI_RUCDV"));
    cortaTrasIdentidad();

    ejecuta(completos());

    QCOMPARE(escritasConArgumento(), enviadas);
    QCOMPARE(impresora_.funcionesLlamadas().mid(0, 2), lecturas);
    QCOMPARE(textosDeCajas(), QStringList({ofrecerCompletar, finalizado}));
    const MensajesGrabados::Caja &oferta = mensajes_.cajas.first();
    QCOMPARE(oferta.titulo, QStringLiteral("Confirmación"));
    QCOMPARE(oferta.botones, Mensajes::Botones::AceptarCancelar);
    const QList<Mensajes::LineaDetalle> &detalle = oferta.detalle;
    const qsizetype pasosEnviados = enviadas.size() - enviadas.count("espera 60");
    if (sinRespuesta.isEmpty()) {
        QVERIFY(!detalle.value(0).alerta);
    } else {
        QCOMPARE(detalle.value(0),
                 Mensajes::LineaDetalle({QStringLiteral("El paso «%1» se enviaba cuando se cortó "
                                                        "la programación: puede que la impresora "
                                                        "ya lo guarde. Se envía de nuevo.")
                                             .arg(sinRespuesta),
                                         true}));
    }
    const bool conCliche = enviadas.last().startsWith("Korvelan_FI_ProgramaClicheMFD");
    QCOMPARE(
        detalle.contains({QStringLiteral("|Panadería Ñandú, S.A.                           |")}),
        conCliche);
    // Each step sent is announced as writing, counted among those sent.
    const QList<Tarea> pasos = avance_.tareas.mid(avance_.tareas.size() - pasosEnviados);
    for (const Tarea &tarea : pasos)
        QVERIFY2(tarea.graba && tarea.texto.contains(QStringLiteral(" de %1 (").arg(pasosEnviados)),
                 qPrintable(tarea.texto));
    QCOMPARE(avance_.tareas.first().graba, false);
    const QStringList cierre = detalleFinal();
    QCOMPARE(cierre.size(), 12);
    QCOMPARE(cierre.filter(QStringLiteral("antes del corte")).size(), 12 - pasosEnviados);
    QCOMPARE(registro_.busca(serieMostrada).estado, RegistroHallado::Estado::Ninguno);

    // Finished now: nothing more is offered.
    cortaTrasIdentidad();
    ejecuta(completos());
    QCOMPARE(textosDeCajas(), QStringList({conRuc.arg(rucEnviado)}));
}

// The closing box of a completion: what was done before the cut, then what was just sent.
void PruebaFiscalizacion::cajaFinalDeUnaCompletacion()
{
    impresora_.retornosEnTurno["Korvelan_FI_CambiaSimboloMoneda"] = {-27};
    impresora_.fallaEn = QStringLiteral("Korvelan_FI_ProgramaAlicuota");
    ejecuta(completos());
    cortaTrasIdentidad();
    impresora_.retornosEnTurno["Korvelan_FI_ProgramaAlicuota"] = {1, -3};

    ejecuta(completos());

    const QString antes = QStringLiteral("antes del corte, código 1");
    QCOMPARE(detalleFinal(),
             QStringList({
                 "Fecha y hora                          antes del corte",
                 "RUC, DV y clave                       antes del corte: la impresora guarda el "
                 "RUC enviado",
                 "Comprobante no fiscal 1 \"no importa\"  " + antes,
                 "Comprobante no fiscal 2 \"no importa\"  " + antes,
                 "Comprobante no fiscal 3 \"no importa\"  " + antes,
                 "Símbolo de moneda B/                  antes del corte, código -27: Aviso de "
                 "estado, revise el papel y la tapa",
                 "Alícuota 0700                         código 1",
                 "Alícuota 1000                         código -3: Alicuota no programada !",
                 "Alícuota 1500                         código 1",
                 "Cierre Z automático no                código 1",
                 "Límite de horas 05                    código 1",
                 "Encabezado                            código 1",
             }));
    QVERIFY(mensajes_.cajas.last().documentos.isEmpty());
}

void PruebaFiscalizacion::anotaCadaRespuesta()
{
    impresora_.retornosEnTurno["Korvelan_FI_ProgramaAlicuota"] = {1, -27};
    impresora_.retornosEnTurno["Korvelan_FI_CambiaSimboloMoneda"] = {-2};
    impresora_.fallaEn = QStringLiteral("Korvelan_FI_HoraLimiteReporteZ");

    ejecuta(completos());

    const RegistroHallado hallado = registro_.busca(serieMostrada);
    QCOMPARE(hallado.estado, RegistroHallado::Estado::Usable);
    // The steps after the identity, up to the one that broke off.
    const QMap<int, int> esperadas = {{3, 1}, {4, 1},   {5, 1}, {6, -2},
                                      {7, 1}, {8, -27}, {9, 1}, {10, 1}};
    QCOMPARE(hallado.programacion.respuestas, esperadas);
    // Once before the clock, then once an answer.
    QCOMPARE(registro_.escrituras, 1 + esperadas.size());
}

void PruebaFiscalizacion::encabezadoLeido_data()
{
    QTest::addColumn<QString>("opcional");
    QTest::addColumn<QByteArray>("leido");
    QTest::addColumn<bool>("terminada");
    const QList<QByteArray> lineas = {"Panader\xED"
                                      "a \xD1"
                                      "and\xFA, S.A.",
                                      "Calle 50, Ciudad de Panam\xE1", "507-123-4567",
                                      "Sucursal 2"};
    const QString sucursal = QStringLiteral("Sucursal 2");
    QTest::newRow("el suyo") << sucursal << clicheLeido(lineas) << true;
    QTest::newRow("el suyo sin el relleno final")
        << sucursal << clicheLeido(lineas).trimmed() << true;
    const QByteArray llena(48, 'X');
    QTest::newRow("el suyo, cortado en la cuarta línea")
        << QString::fromLatin1(llena) << clicheLeido(lineas.mid(0, 3) + QList{llena}) << true;
    QTest::newRow("sin relleno entre líneas") << sucursal << QByteArray(lineas.join()) << false;
    QTest::newRow("otro") << sucursal << clicheLeido({"OTRO DUEÑO", "", "", ""}) << false;
    QTest::newRow("ninguno") << sucursal << QByteArray() << false;
}

// The answer of the last step lost: the header the printer holds tells whether it took.
void PruebaFiscalizacion::encabezadoLeido()
{
    QFETCH(QString, opcional);
    QFETCH(QByteArray, leido);
    QFETCH(bool, terminada);
    DatosFiscalizacion datos = completos();
    datos.opcional = opcional;
    impresora_.retornos["Korvelan_FI_ProgramaClicheMFD"] = 0;
    ejecuta(datos);
    const ProgramacionPendiente registrada = registro_.busca(serieMostrada).programacion;
    cortaTrasIdentidad();
    impresora_.respuestas[funcionCliche] = leido;

    // After a restart: the refresh reads the header.
    const ProgramacionCortada hallada = cortada();

    QCOMPARE(hallada.estado, terminada ? ProgramacionCortada::Estado::Terminada
                                       : ProgramacionCortada::Estado::Completable);
    QCOMPARE(hallada.aviso, terminada ? yaTerminada : QString());
    QCOMPARE(registro_.busca(serieMostrada).estado,
             terminada ? RegistroHallado::Estado::Ninguno : RegistroHallado::Estado::Usable);

    // In a window that never closed, the completion reads it.
    QVERIFY(registro_.guarda(registrada));
    cortaTrasIdentidad();
    ejecuta(datos);

    QCOMPARE(textosDeCajas(),
             terminada ? QStringList({yaTerminada}) : QStringList({ofrecerCompletar, finalizado}));
    QCOMPARE(funcionesEscritas(),
             terminada ? QStringList() : QStringList({"Korvelan_FI_ProgramaClicheMFD"}));
    QCOMPARE(registro_.busca(serieMostrada).estado, RegistroHallado::Estado::Ninguno);
}

void PruebaFiscalizacion::avisoAlOfrecerCompletar_data()
{
    QTest::addColumn<Turnos>("retornos");
    QTest::addColumn<bool>("conAviso");
    QTest::newRow("sin aviso") << Turnos() << false;
    QTest::newRow("RUC leído con aviso") << Turnos{{funcionRuc, {-27}}} << true;
    QTest::newRow("serie leída con aviso") << Turnos{{funcionSerie, {-27}}} << true;
}

// As the first confirmation of a whole programming does.
void PruebaFiscalizacion::avisoAlOfrecerCompletar()
{
    QFETCH(Turnos, retornos);
    QFETCH(bool, conAviso);
    impresora_.fallaEn = QStringLiteral("Korvelan_FI_ProgramaAlicuota");
    ejecuta(completos());
    cortaTrasIdentidad();
    impresora_.retornosEnTurno = retornos;
    mensajes_.guion = {Mensajes::Respuesta::Cancelar};

    ejecuta(completos());

    QCOMPARE(textosDeCajas(), QStringList({ofrecerCompletar}));
    const QList<Mensajes::LineaDetalle> &detalle = mensajes_.cajas.first().detalle;
    QCOMPARE(detalle.value(0) == Mensajes::LineaDetalle({avisoLeido, true}), conAviso);
    if (conAviso)
        QCOMPARE(detalle.value(1), Mensajes::LineaDetalle());
}

void PruebaFiscalizacion::completacionRechazadaSeOfreceDeNuevo_data()
{
    QTest::addColumn<QList<int>>("comprobantes");
    QTest::addColumn<QStringList>("reenviadas");
    QTest::newRow("el primer paso") << QList<int>{-2} << restoEnviado.mid(0, 1);
    QTest::newRow("el segundo paso") << QList<int>{1, -2} << restoEnviado.mid(1, 1);
}

// The record stays as long as a step after the identity lacks its answer.
void PruebaFiscalizacion::completacionRechazadaSeOfreceDeNuevo()
{
    QFETCH(QList<int>, comprobantes);
    QFETCH(QStringList, reenviadas);
    impresora_.fallaEn = QStringLiteral("Korvelan_FI_ProgramaDescripcionCompNoFiscal");
    ejecuta(completos());
    cortaTrasIdentidad();
    impresora_.retornosEnTurno["Korvelan_FI_ProgramaDescripcionCompNoFiscal"] = comprobantes;
    ejecuta(completos());
    QCOMPARE(escritasConArgumento(), restoEnviado);
    QCOMPARE(registro_.busca(serieMostrada).estado, RegistroHallado::Estado::Usable);
    cortaTrasIdentidad();

    ejecuta(completos());

    QCOMPARE(textosDeCajas(), QStringList({ofrecerCompletar, finalizado}));
    QCOMPARE(escritasConArgumento(), reenviadas);
    QCOMPARE(registro_.busca(serieMostrada).estado, RegistroHallado::Estado::Ninguno);
}

void PruebaFiscalizacion::completarNoSeOfrece_data()
{
    QTest::addColumn<Turnos>("retornos");
    QTest::addColumn<Respuestas>("respuestas");
    QTest::addColumn<QByteArray>("rucLeido");
    QTest::addColumn<bool>("cancela");
    QTest::addColumn<QStringList>("cajas");
    QTest::addColumn<bool>("registroQueda");
    const QByteArray ruc = rucEnviado.toLatin1();
    const Turnos clicheSinRespuesta{{"Korvelan_FI_ProgramaClicheMFD", {0}}};
    QTest::newRow("cancelada") << clicheSinRespuesta << Respuestas() << ruc << true
                               << QStringList({ofrecerCompletar}) << true;
    QTest::newRow("la impresora guarda otro RUC")
        << clicheSinRespuesta << Respuestas() << QByteArray("8-123-456") << false
        << QStringList({conRuc.arg("8-123-456")}) << true;
    // Sending the rates again could fill a real printer's rate table with copies.
    QTest::newRow("todo respondió 1") << Turnos() << Respuestas() << ruc << false
                                      << QStringList({conRuc.arg(rucEnviado)}) << false;
    Turnos pasosConAviso;
    for (const QString &funcion : todasLasFunciones.mid(4))
        pasosConAviso[funcion] = {-27, -27, -27};
    QTest::newRow("los pasos tras la identidad respondieron -27")
        << pasosConAviso << Respuestas() << ruc << false << QStringList({conRuc.arg(rucEnviado)})
        << false;
    QTest::newRow("la identidad con aviso y el RUC leído")
        << Turnos{{"Korvelan_FI_RUCDV", {-27}}}
        << Respuestas{{funcionRuc, {"", "", rucEnviado.toLatin1()}}} << ruc << false
        << QStringList({conRuc.arg(rucEnviado)}) << false;
}

void PruebaFiscalizacion::completarNoSeOfrece()
{
    QFETCH(QByteArray, rucLeido);
    QFETCH(bool, cancela);
    QFETCH(QStringList, cajas);
    QFETCH(bool, registroQueda);
    turnosDeLaFila();
    ejecuta(completos());
    QCOMPARE(funcionesEscritas().size(), 13);
    cortaTrasIdentidad();
    impresora_.respuestas[funcionRuc] = rucLeido;
    if (cancela)
        mensajes_.guion = {Mensajes::Respuesta::Cancelar};

    ejecuta(completos());

    QCOMPARE(textosDeCajas(), cajas);
    QVERIFY(funcionesEscritas().isEmpty());
    QCOMPARE(registro_.busca(serieMostrada).estado,
             registroQueda ? RegistroHallado::Estado::Usable : RegistroHallado::Estado::Ninguno);
}

void PruebaFiscalizacion::sinRegistroNoSeEnviaNada_data()
{
    QTest::addColumn<QString>("enSuLugar");
    QTest::addColumn<QString>("nombrado");
    QTest::newRow("disco lleno") << QString() << QString();
    // What stands at the record's path is why: it is named.
    const QString enlace =
        QStringLiteral("En «/estado/fiscalizador/programacion-4b.txt» hay un enlace simbólico.");
    QTest::newRow("un enlace en su lugar") << enlace << enlace + u' ';
}

// Without the record a cut could not be completed: nothing is sent.
void PruebaFiscalizacion::sinRegistroNoSeEnviaNada()
{
    QFETCH(QString, enSuLugar);
    QFETCH(QString, nombrado);
    class RegistroLleno : public RegistroEnMemoria
    {
    public:
        explicit RegistroLleno(const QString &enSuLugar) : enSuLugar_(enSuLugar) {}
        bool guarda(const ProgramacionPendiente &) override { return false; }
        RegistroHallado busca(const QString &) override
        {
            if (enSuLugar_.isEmpty())
                return {};
            return {RegistroHallado::Estado::Inutilizable, {}, enSuLugar_};
        }
        QString lugar() const override { return QStringLiteral("/estado/fiscalizador"); }

    private:
        QString enSuLugar_;
    } lleno(enSuLugar);

    Fiscalizacion(impresora_, mensajes_, reloj_, local_, avance_, lleno, redactor_)
        .ejecuta(completos());

    QVERIFY(funcionesEscritas().isEmpty());
    QCOMPARE(textosDeCajas().last(),
             QStringLiteral("No se pudo guardar el registro de esta programación en "
                            "/estado/fiscalizador, que permite completarla si se corta. %1No se "
                            "envió nada a la impresora.")
                 .arg(nombrado));
    QCOMPARE(mensajes_.cajas.last().titulo, QStringLiteral("Importante"));
}

void PruebaFiscalizacion::otraVentanaProgramando()
{
    const ReservaPedida otra = registro_.reserva(serieMostrada);
    QCOMPARE(otra.estado, ReservaPedida::Estado::Hecha);

    ejecuta(completos());

    QCOMPARE(textosDeCajas(),
             QStringList({QStringLiteral("Otra ventana está programando esta impresora.")}));
    QVERIFY(impresora_.llamadas.isEmpty());
}

// Reserved from before the first read until the closing box has been answered.
void PruebaFiscalizacion::reservadaHastaLaCajaFinal()
{
    class MensajesQueMiran : public MensajesGrabados
    {
    public:
        explicit MensajesQueMiran(RegistroEnMemoria &registro) : registro_(registro) {}
        Respuesta abre(const Caja &caja) override
        {
            reservada << registro_.reservada(serieMostrada);
            return MensajesGrabados::abre(caja);
        }
        QList<bool> reservada;

    private:
        RegistroEnMemoria &registro_;
    } mensajes(registro_);

    Fiscalizacion(impresora_, mensajes, reloj_, local_, avance_, registro_, redactor_)
        .ejecuta(completos());

    QCOMPARE(mensajes.textos().last(), finalizado);
    QCOMPARE(mensajes.reservada, QList<bool>(3, true));
    QVERIFY(!registro_.reservada(serieMostrada));
}

const QString rucTecleado = QStringLiteral("155625946-2-2016");

void PruebaFiscalizacion::registroInutilizable_data()
{
    QTest::addColumn<QByteArray>("rucLeido");
    QTest::addColumn<QStringList>("cajas");
    QTest::addColumn<QStringList>("enviadas");
    const QStringList completada = {ofrecerCompletar, finalizado};
    QTest::newRow("la impresora guarda el RUC escrito")
        << rucTecleado.toLatin1() + "  " << completada << restoEnviado;
    QTest::newRow("la impresora guarda otro RUC")
        << QByteArray("8-123-456") << QStringList({conRuc.arg("8-123-456")}) << QStringList();
    QTest::newRow("la impresora no guarda RUC")
        << QByteArray()
        << QStringList({confirmacionDatos, preguntaFecha + "22/12/2026 09:15:30 " + local_.amText(),
                        finalizado})
        << QStringList(
               {"Korvelan_FI_FechaHora 221226091602", "Korvelan_FI_RUCDV 155625946-2-2016"}) +
               restoEnviado;
}

// A record that cannot be used sends nothing of its own; the data typed anew complete the
// programming as in a window that never closed, every step after the identity sent.
void PruebaFiscalizacion::registroInutilizable()
{
    QFETCH(QByteArray, rucLeido);
    QFETCH(QStringList, cajas);
    QFETCH(QStringList, enviadas);
    const QString motivo = QStringLiteral("El registro /estado/programacion-4b.txt es un enlace.");
    registro_.ponInutilizable(serieMostrada, motivo);
    impresora_.respuestas[funcionRuc] = rucLeido;
    impresora_.respuestas[funcionCliche] = clicheLeido({"OTRO", "", "", ""});

    const ProgramacionCortada hallada = cortada();
    QCOMPARE(hallada.estado, rucLeido.isEmpty() ? ProgramacionCortada::Estado::Ninguna
                                                : ProgramacionCortada::Estado::Inutilizable);
    if (!rucLeido.isEmpty()) {
        QCOMPARE(hallada.aviso, motivo + " No se usará: escriba de nuevo los datos de la "
                                         "programación y presione «Fiscalizar Equipo». Hasta "
                                         "entonces no se envía nada a la impresora.");
    }
    impresora_.llamadas.clear();
    mensajes_.cajas.clear();

    ejecuta(completos());

    QCOMPARE(textosDeCajas(), cajas);
    QCOMPARE(escritasConArgumento(), enviadas);
    if (cajas.first() == ofrecerCompletar) {
        QCOMPARE(mensajes_.cajas.first().detalle.value(0),
                 Mensajes::LineaDetalle({QStringLiteral("No se sabe hasta dónde llegó la "
                                                        "programación cortada: se envían todos "
                                                        "los pasos después del RUC."),
                                         true}));
        QVERIFY(!mensajes_.cajas.first().detalle.value(2).alerta);
        // No header read back: the progress is not known.
        QVERIFY(!impresora_.funcionesLlamadas().contains(funcionCliche));
    }
}

void PruebaFiscalizacion::unaReglaDeRuc_data()
{
    QTest::addColumn<QString>("uno");
    QTest::addColumn<QString>("otro");
    QTest::addColumn<bool>("mismo");
    const QString ruc = QStringLiteral("155625946-2-2016");
    QTest::newRow("igual") << ruc << ruc << true;
    // Where comparing exactly and comparing what the printer keeps gave different answers.
    QTest::newRow("con el relleno de la lectura") << ruc + "  " << ruc << true;
    QTest::newRow("con espacios escritos alrededor") << " " + ruc + " " << ruc << true;
    QTest::newRow("largo, leído en sus 18")
        << ruc + "-EXTRA" << QStringLiteral("155625946-2-2016-E") << true;
    QTest::newRow("largos que difieren tras los 18") << ruc + "-EXTRA" << ruc + "-EXOTICO" << true;
    QTest::newRow("ambos vacíos") << QString() << QString() << false;
    QTest::newRow("ambos de espacios") << QStringLiteral("  ") << QStringLiteral(" ") << false;
    QTest::newRow("uno que solo empieza igual") << ruc + "-EXTRA" << ruc << false;
    QTest::newRow("otro") << ruc << QStringLiteral("8-123-456") << false;
}

void PruebaFiscalizacion::unaReglaDeRuc()
{
    QFETCH(QString, uno);
    QFETCH(QString, otro);
    QFETCH(bool, mismo);
    QCOMPARE(mismoRuc(uno, otro), mismo);
    QCOMPARE(mismoRuc(otro, uno), mismo);
}

// The window shows the printer's RUC with the read's padding: it is the record's all the same.
void PruebaFiscalizacion::rucRellenoCompleta()
{
    impresora_.fallaEn = QStringLiteral("Korvelan_FI_ProgramaAlicuota");
    ejecuta(completos());
    cortaTrasIdentidad();
    DatosFiscalizacion datos = completos();
    datos.ruc = rucEnviado + "  ";
    mensajes_.guion = {Mensajes::Respuesta::Cancelar};

    ejecuta(datos);

    QCOMPARE(textosDeCajas(), QStringList({ofrecerCompletar}));
}

void PruebaFiscalizacion::cortadaSoloConSuRuc_data()
{
    QTest::addColumn<QByteArray>("rucRegistrado");
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QByteArray>("rucLeido");
    QTest::addColumn<bool>("ofrecida");
    const QByteArray ruc = "155625946-2-2016";
    const QString serie = serieMostrada;
    QTest::newRow("su RUC") << ruc << serie << QByteArray("155625946-2-2016  ") << true;
    // The record keeps all 22 characters while the read gives 18, so the comparison is made on the
    // first 18 of the recorded one.
    QTest::newRow("su RUC en los 18 que se leen") << QByteArray("155625946-2-2016-EXTRA") << serie
                                                  << QByteArray("155625946-2-2016-E") << true;
    QTest::newRow("otro RUC") << ruc << serie << QByteArray("8-123-456") << false;
    // A prefix is not enough: a printer holding the 22-character RUC would give 18, so a read of
    // 16 belongs to another RUC.
    QTest::newRow("un RUC que solo empieza igual")
        << QByteArray("155625946-2-2016-EXTRA") << serie << ruc << false;
    QTest::newRow("sin RUC") << ruc << serie << QByteArray() << false;
    // The RUC matches, but the record is found by serial and this serial has none.
    QTest::newRow("otra impresora") << ruc << QStringLiteral("KV61000000002") << ruc << false;
}

// What "Actualizar" finds after a restart: a record counts only for the printer holding its RUC.
void PruebaFiscalizacion::cortadaSoloConSuRuc()
{
    QFETCH(QByteArray, rucRegistrado);
    QFETCH(QString, serie);
    QFETCH(QByteArray, rucLeido);
    QFETCH(bool, ofrecida);
    ProgramacionPendiente registrada;
    registrada.serie = serieMostrada;
    registrada.ruc = rucRegistrado;
    QVERIFY(registro_.guarda(registrada));
    impresora_.respuestas[funcionSerie] = serie.toLatin1();
    impresora_.respuestas[funcionRuc] = rucLeido;

    const ProgramacionCortada hallada = cortada();

    QCOMPARE(hallada.estado, ofrecida ? ProgramacionCortada::Estado::Completable
                                      : ProgramacionCortada::Estado::Ninguna);
    if (ofrecida)
        QCOMPARE(hallada.programacion.ruc, registrada.ruc);
    // kept whatever the printer holds
    QCOMPARE(registro_.busca(serieMostrada).estado, RegistroHallado::Estado::Usable);
}

// The act of a clean run holds what the printer got: each value as the very bytes sent, the
// clock's argument included, and each step with the closing box's answer.
void PruebaFiscalizacion::actaDeLoEnviado()
{
    DatosFiscalizacion datos = completos();
    datos.nombre = Centra_Texto(datos.nombre, 48);

    ejecuta(datos);

    const MensajesGrabados::Caja &cierre = mensajes_.cajas.last();
    QCOMPARE(cierre.texto, finalizado);
    QCOMPARE(cierre.documentos.size(), 1);
    const Mensajes::Documento &documento = cierre.documentos[0];
    QCOMPARE(documento.boton, QStringLiteral("Guardar acta…"));
    QCOMPARE(documento.nombreArchivo, QStringLiteral("acta-KV61000000001-20261222-091602.pdf"));
    QCOMPARE(documento.tipo, QStringLiteral("PDF (*.pdf)"));
    // Made only when the operator asks.
    QVERIFY(redactor_.actas.isEmpty());
    QCOMPARE(documento.contenido(), serieMostrada.toUtf8());
    QCOMPARE(redactor_.actas.size(), 1);

    const ActaFiscalizacion &acta = redactor_.actas[0];
    QHash<QString, QList<QByteArray>> enviado;
    for (const Llamada &llamada : escrituras())
        enviado.insert(llamada.funcion, llamada.argumentos);
    QCOMPARE(acta.fechaHora, enviado["Korvelan_FI_FechaHora"].value(0));
    QCOMPARE(acta.ruc.toLatin1(), enviado["Korvelan_FI_RUCDV"].value(0));
    QCOMPARE(acta.dv.toLatin1(), enviado["Korvelan_FI_RUCDV"].value(1));
    const QList<QByteArray> cliche = enviado["Korvelan_FI_ProgramaClicheMFD"].value(0).split('\n');
    for (int i = 0; i < 4; ++i)
        QCOMPARE(Cp1252::codifica(acta.cliche[i]), cliche[i]);
    QCOMPARE(acta.cliche[0].size(), 48);
    QCOMPARE(acta.horaLimite.toLatin1(), enviado["Korvelan_FI_HoraLimiteReporteZ"].value(0));
    QCOMPARE(acta.modelo, datos.modelo);
    QCOMPARE(acta.serie, serieMostrada);
    QCOMPARE(acta.pasos.size(), 12);
    QCOMPARE(acta.pasos[0].nombre, QStringLiteral("Fecha y hora"));
    QCOMPARE(acta.pasos[11].nombre, QStringLiteral("Encabezado"));
    for (const ActaFiscalizacion::Paso &paso : acta.pasos) {
        QCOMPARE(paso.respuesta, QStringLiteral("código 1"));
        QVERIFY(!paso.antesDelCorte);
    }
}

// A completion's act lists every step of the programming as its closing box does, the ones
// answered before the cut marked.
void PruebaFiscalizacion::actaDeUnaCompletacion()
{
    impresora_.retornosEnTurno["Korvelan_FI_CambiaSimboloMoneda"] = {-27};
    impresora_.fallaEn = QStringLiteral("Korvelan_FI_ProgramaAlicuota");
    ejecuta(completos());
    QVERIFY(mensajes_.cajas.last().documentos.isEmpty());
    cortaTrasIdentidad();

    ejecuta(completos());

    const MensajesGrabados::Caja &cierre = mensajes_.cajas.last();
    QCOMPARE(cierre.texto, finalizado);
    QCOMPARE(cierre.documentos.size(), 1);
    cierre.documentos[0].contenido();
    QCOMPARE(redactor_.actas.size(), 1);
    const ActaFiscalizacion &acta = redactor_.actas[0];
    const QStringList lineas = detalleFinal();
    QCOMPARE(acta.pasos.size(), lineas.size());
    for (qsizetype i = 0; i < acta.pasos.size(); ++i) {
        QCOMPARE(acta.pasos[i].antesDelCorte, i < 6);
        QVERIFY(lineas[i].startsWith(acta.pasos[i].nombre));
        QVERIFY2(lineas[i].endsWith(QStringLiteral("  ") + acta.pasos[i].respuesta),
                 qPrintable(lineas[i]));
    }
    QCOMPARE(acta.ruc, rucEnviado);
    QCOMPARE(acta.cliche[3], QStringLiteral("Sucursal 2"));
    // The clock the first run sent, kept by the record.
    QCOMPARE(acta.fechaHora, QByteArray("221226091602"));
}

void PruebaFiscalizacion::actaSoloConTodoRespondido_data()
{
    QTest::addColumn<Turnos>("retornos");
    QTest::addColumn<Respuestas>("respuestas");
    QTest::addColumn<QString>("fallaEn");
    QTest::addColumn<bool>("conActa");
    Turnos pocoPapel;
    for (const QString &funcion : todasLasFunciones)
        pocoPapel[funcion] = QList<int>(3, -27);
    const Respuestas rucLeido{{funcionRuc, {"", "", rucEnviado.toLatin1()}}};
    QTest::newRow("todo 1") << Turnos() << Respuestas() << QString() << true;
    QTest::newRow("todo -27") << pocoPapel << rucLeido << QString() << true;
    QTest::newRow("una alícuota rechazada")
        << Turnos{{"Korvelan_FI_ProgramaAlicuota", {1, -3}}} << Respuestas() << QString() << false;
    QTest::newRow("el reloj rechazado")
        << Turnos{{"Korvelan_FI_FechaHora", {-2}}} << Respuestas() << QString() << false;
    QTest::newRow("la identidad 0 con el RUC leído")
        << Turnos{{"Korvelan_FI_RUCDV", {0}}} << rucLeido << QString() << false;
    QTest::newRow("el encabezado sin respuesta")
        << Turnos() << Respuestas() << QString("Korvelan_FI_ProgramaClicheMFD") << false;
}

// Only a printer that answered every step holds what the act would say.
void PruebaFiscalizacion::actaSoloConTodoRespondido()
{
    QFETCH(QString, fallaEn);
    QFETCH(bool, conActa);
    turnosDeLaFila();
    impresora_.fallaEn = fallaEn;

    ejecuta(completos());

    QCOMPARE(mensajes_.cajas.last().texto, finalizado);
    QCOMPARE(mensajes_.cajas.last().documentos.size(), conActa ? 1 : 0);
    for (const MensajesGrabados::Caja &caja : mensajes_.cajas.mid(0, mensajes_.cajas.size() - 1))
        QVERIFY(caja.documentos.isEmpty());
}

// No windows are opened, because mensajes_ records the boxes, so an application without a GUI is
// enough. The .moc include below is needed since a class with Q_OBJECT is defined in a .cpp.
QTEST_GUILESS_MAIN(PruebaFiscalizacion)
#include "tst_fiscalizacion.moc"
