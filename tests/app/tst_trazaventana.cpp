#include "VentanaDePrueba.h"
#include "app/CampoTexto.h"
#include "functions/func.h"
#include "printer/Retorno.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

// The window's handlers over a scripted printer: every call of theirs on the trace, the boxes
// that end a piece of work carrying it as their report, and the day's log told every line.
class PruebaTrazaVentana : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cajaDeUnaLecturaLlevaSuTraza();
    void soloLasCajasQueTerminanLlevanInforme();
    void corteXYConfiguracionSeTrazan();
    void diarioPerdidoSeDiceUnaVez();

private:
    void pulsa(const char *boton) { prueba_->pulsa(boton); }
    // The functions each line of a trace names, in order.
    static QStringList funcionesDe(const QStringList &lineas);
    static QStringList lineasDeTrabajo(const Mensajes::Informe &informe);
    QStringList lineasDelDiario() const;
    // The lines with their milliseconds as N: a call's real duration grows on a loaded machine.
    static QStringList sinDuracion(QStringList lineas);

    std::unique_ptr<VentanaDePrueba> prueba_;
};

namespace {

const QDateTime instante(QDate(2027, 1, 4), QTime(9, 15, 30, 120));
const QString clave = QStringLiteral("CLAVE-SECRETA-9");

} // namespace

void PruebaTrazaVentana::init()
{
    iRetorno = 0;
    prueba_ = std::make_unique<VentanaDePrueba>();
    prueba_->reloj.instantes = {instante};
    prueba_->relojTraza.instantes = {instante};
    prueba_->impresora.respuestas[QStringLiteral("Korvelan_FI_NumeroSerieMFD")] = "KV61000000001";
}

void PruebaTrazaVentana::cleanup()
{
    prueba_.reset();
}

QStringList PruebaTrazaVentana::funcionesDe(const QStringList &lineas)
{
    static const QRegularExpression llamada(
        QStringLiteral("^2027-01-04 09:15:30\\.120 (\\w+)\\(.*; \\d+ ms$"));
    QStringList funciones;
    for (const QString &linea : lineas) {
        const QRegularExpressionMatch hallada = llamada.match(linea);
        funciones << (hallada.hasMatch() ? hallada.captured(1) : QStringLiteral("? ") + linea);
    }
    return funciones;
}

// After the identification and its blank line.
QStringList PruebaTrazaVentana::lineasDeTrabajo(const Mensajes::Informe &informe)
{
    return informe.detalles.section(QStringLiteral("\n\n"), 1).split(u'\n');
}

QStringList PruebaTrazaVentana::sinDuracion(QStringList lineas)
{
    static const QRegularExpression duracion(QStringLiteral("; \\d+ ms$"));
    for (QString &linea : lineas)
        linea.replace(duracion, QStringLiteral("; N ms"));
    return lineas;
}

QStringList PruebaTrazaVentana::lineasDelDiario() const
{
    QStringList lineas;
    for (const DiarioGrabado::Linea &linea : prueba_->diario.lineas)
        lineas << linea.texto;
    return lineas;
}

void PruebaTrazaVentana::cajaDeUnaLecturaLlevaSuTraza()
{
    prueba_->impresora.retornos[QStringLiteral("Korvelan_FI_ClichePropietario")] = 0;

    pulsa("Button6");

    QCOMPARE(prueba_->mensajes.textos(), QStringList{"Error de comunicación !"});
    const Mensajes::Caja &caja = prueba_->mensajes.cajas[0];
    QVERIFY(caja.informe);
    QVERIFY(caja.informe->detalles.startsWith(QStringLiteral("Programa: de prueba\n\n")));
    const QStringList lineas = lineasDeTrabajo(*caja.informe);
    QCOMPARE(funcionesDe(lineas), QStringList({"Korvelan_FI_CGC_IE", "Korvelan_FI_NumeroSerieMFD",
                                               "Korvelan_FI_ClichePropietario"}));
    QVERIFY2(lineas[2].contains(QStringLiteral("código 0, rechazado: Error de comunicación !")),
             qPrintable(lineas[2]));
    QCOMPARE(caja.informe->nombreArchivo,
             QStringLiteral("informe-KV61000000001-20270104-091530.txt"));
    QCOMPARE(lineasDelDiario().mid(1), lineas);
}

// The confirmations ask; the closing box ends, with this run's calls alone, the key hidden.
void PruebaTrazaVentana::soloLasCajasQueTerminanLlevanInforme()
{
    pulsa("Button6");
    const QList<QPair<const char *, QString>> campos = {
        {"txtclave", clave},        {"txtruc", "155625946-2-2016"}, {"txtdv", "00"},
        {"txtnombre", "LA ESPIGA"}, {"txtdir", "CALLE 50"},         {"txttel", "507-1234"}};
    for (const auto &[nombre, texto] : campos)
        prueba_->control<CampoTexto>(nombre)->setText(texto);
    prueba_->impresora.retornos[QStringLiteral("Korvelan_FI_CambiaSimboloMoneda")] = -6;
    prueba_->impresora.llamadas.clear();
    prueba_->mensajes.cajas.clear();
    const qsizetype antes = prueba_->diario.lineas.size();

    pulsa("fiscaok");

    const QList<Mensajes::Caja> &cajas = prueba_->mensajes.cajas;
    QCOMPARE(cajas.last().texto, QStringLiteral("Proceso finalizado"));
    for (const Mensajes::Caja &caja : cajas)
        QCOMPARE(bool(caja.informe), caja.botones == Mensajes::Botones::Aceptar);
    const QStringList lineas = lineasDeTrabajo(*cajas.last().informe);
    QCOMPARE(funcionesDe(lineas), prueba_->impresora.funcionesLlamadas());
    const QString moneda = QStringLiteral("Korvelan_FI_CambiaSimboloMoneda(\"B/\"): código -6, "
                                          "rechazado: Impresora colgada o desconectada");
    QVERIFY2(lineas.filter(moneda).size() == 1, qPrintable(lineas.join(u'\n')));
    QCOMPARE(lineas
                 .filter(QStringLiteral("Korvelan_FI_RUCDV(\"155625946-2-2016\", \"00\", "
                                        "****): código 1, hecho"))
                 .size(),
             1);
    QCOMPARE(lineasDelDiario().mid(antes), lineas);
    for (const Mensajes::Caja &caja : cajas)
        QVERIFY(!caja.informe || !caja.informe->detalles.contains(clave));
    QVERIFY(!lineasDelDiario().join(u'\n').contains(clave));
}

void PruebaTrazaVentana::corteXYConfiguracionSeTrazan()
{
    prueba_->ventana.fFuncion().findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    pulsa("Button7");

    QCOMPARE(sinDuracion(lineasDelDiario().mid(1)),
             QStringList({"2027-01-04 09:15:30.120 Korvelan_FI_LecturaX(): código 1, hecho; N ms",
                          "2027-01-04 09:15:30.120 korvfi32_ini_path(): leído nada: la "
                          "biblioteca no lo dice; N ms"}));
}

// The window works on as before; the notice comes once, not at every call.
void PruebaTrazaVentana::diarioPerdidoSeDiceUnaVez()
{
    auto *barra = prueba_->control<QStatusBar>("StatusBar1");
    const QString aviso = QStringLiteral("No se pudo escribir el registro diario en "
                                         "/diario/grabado: el programa sigue sin llevarlo");
    QSignalSpy mensajes(barra, &QStatusBar::messageChanged);
    prueba_->diario.rechaza = true;

    pulsa("Button6");
    const QString trasLaPrimera = barra->currentMessage();
    pulsa("Button6");

    QCOMPARE(trasLaPrimera, aviso);
    int veces = 0;
    for (const QList<QVariant> &mensaje : mensajes)
        veces += mensaje.value(0).toString() == aviso;
    QCOMPARE(veces, 1);
    QCOMPARE(prueba_->control<CampoTexto>("txtserial")->text(), QStringLiteral("KV61000000001"));
}

QTEST_MAIN(PruebaTrazaVentana)
#include "tst_trazaventana.moc"
