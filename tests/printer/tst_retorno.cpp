#include "MensajesGrabados.h"
#include "printer/Retorno.h"

#include <QSet>
#include <QTest>

namespace {

using Clase = SignificadoRetorno::Clase;

// The codes the library documents with a message of their own.
const QList<int> codigosConMensaje = {0,   -1,  -2,  -3,  -4,  -5,  -6,  -7,  -8, -18,
                                      -19, -20, -21, -22, -23, -24, -25, -26, -28};
constexpr int avisoDeEstado = -27;

// Far enough on both sides of every code the library has.
QList<int> codigosCercanos()
{
    QList<int> codigos;
    for (int codigo = -100; codigo <= 100; ++codigo)
        codigos << codigo;
    return codigos;
}

} // namespace

class PruebaRetorno : public QObject
{
    Q_OBJECT

private slots:
    void codigoConMensajeAbreSuCaja_data();
    void codigoConMensajeAbreSuCaja();
    void comunicacionEsError();
    void ningunTextoSeRepite();
    void avisoDeEstadoSeNombraSinCaja();
    void codigoSinMensaje_data();
    void codigoSinMensaje();
    void soloUnoYElAvisoRespondieron();
    void mismoCodigoDosVecesDosMensajes();
};

void PruebaRetorno::codigoConMensajeAbreSuCaja_data()
{
    QTest::addColumn<int>("codigo");
    for (int codigo : codigosConMensaje)
        QTest::addRow("%d", codigo) << codigo;
}

// One box with the text, a caption and the icon that goes with it; the step lists name the code
// with the same text.
void PruebaRetorno::codigoConMensajeAbreSuCaja()
{
    QFETCH(int, codigo);
    MensajesGrabados mensajes;
    iRetorno = codigo;

    Analisa_iRetorno(mensajes);

    QCOMPARE(mensajes.cajas.size(), 1);
    const MensajesGrabados::Caja &caja = mensajes.cajas[0];
    QVERIFY(!caja.texto.isEmpty());
    QCOMPARE(caja.botones, Mensajes::Botones::Aceptar);
    const bool error = caja.titulo == QStringLiteral("Error");
    QVERIFY2(error || caja.titulo == QStringLiteral("Atención"), qPrintable(caja.titulo));
    QCOMPARE(caja.icono, error ? Mensajes::Icono::Error : Mensajes::Icono::Informacion);
    QCOMPARE(codigoConMensaje(codigo), QStringLiteral("código %1: %2").arg(codigo).arg(caja.texto));
    QCOMPARE(iRetorno, codigo);
}

void PruebaRetorno::comunicacionEsError()
{
    MensajesGrabados mensajes;
    iRetorno = 0;

    Analisa_iRetorno(mensajes);

    QCOMPARE(mensajes.textos(), QStringList({"Error de comunicación !"}));
    QCOMPARE(mensajes.cajas[0].icono, Mensajes::Icono::Error);
    QCOMPARE(codigoConMensaje(-28),
             QStringLiteral("código -28: No hay informaciones para serem impresas !"));
}

// A text names one code: the operator who reads it knows which.
void PruebaRetorno::ningunTextoSeRepite()
{
    QSet<QString> textos;
    int conTexto = 0;
    for (int codigo : codigosCercanos()) {
        const QString texto = significadoDe(codigo).texto;
        if (texto.isEmpty())
            continue;
        ++conTexto;
        QVERIFY2(!textos.contains(texto), qPrintable(texto));
        textos.insert(texto);
    }
    QCOMPARE(conTexto, codigosConMensaje.size() + 1);
}

// The printer did its work and only warns: its text goes into the lists, and no box interrupts.
void PruebaRetorno::avisoDeEstadoSeNombraSinCaja()
{
    MensajesGrabados mensajes;
    iRetorno = avisoDeEstado;

    Analisa_iRetorno(mensajes);

    QVERIFY(mensajes.cajas.isEmpty());
    const SignificadoRetorno significado = significadoDe(avisoDeEstado);
    QCOMPARE(significado.clase, Clase::Aviso);
    QVERIFY(!significado.texto.isEmpty());
    QCOMPARE(codigoConMensaje(avisoDeEstado), QStringLiteral("código -27: ") + significado.texto);
}

void PruebaRetorno::codigoSinMensaje_data()
{
    QTest::addColumn<int>("codigo");
    for (int codigo : {1, 2, 100, -9, -12, -17, -29, -1000})
        QTest::addRow("%d", codigo) << codigo;
}

// A code outside the table says only its number, and opens no box.
void PruebaRetorno::codigoSinMensaje()
{
    QFETCH(int, codigo);
    MensajesGrabados mensajes;
    iRetorno = codigo;

    Analisa_iRetorno(mensajes);

    QVERIFY(mensajes.cajas.isEmpty());
    QCOMPARE(codigoConMensaje(codigo), QStringLiteral("código %1").arg(codigo));
}

// Every "did the printer do it?" is answered here: 1 done, -27 done with a warning, and every
// other code refused, with a message or without.
void PruebaRetorno::soloUnoYElAvisoRespondieron()
{
    for (int codigo : codigosCercanos()) {
        const bool esperado = codigo == 1 || codigo == avisoDeEstado;
        QVERIFY2(respondio(codigo) == esperado, qPrintable(QString::number(codigo)));
        QVERIFY2(esHecho(codigo) == (codigo == 1), qPrintable(QString::number(codigo)));
        QVERIFY2(esAviso(codigo) == (codigo == avisoDeEstado), qPrintable(QString::number(codigo)));
    }
}

void PruebaRetorno::mismoCodigoDosVecesDosMensajes()
{
    MensajesGrabados mensajes;
    iRetorno = -6;

    Analisa_iRetorno(mensajes);
    // The code is not set again: a second call must repeat the box, not suppress it as already
    // shown.
    Analisa_iRetorno(mensajes);

    QCOMPARE(mensajes.textos(), QStringList(2, QStringLiteral("Impresora colgada o desconectada")));
}

QTEST_GUILESS_MAIN(PruebaRetorno)
#include "tst_retorno.moc"
