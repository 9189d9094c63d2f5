/*
 * Checks which message box Analisa_iRetorno shows for the code held in the shared variable
 * iRetorno. Each test sets that variable, passes in a MensajesGrabados that records boxes instead
 * of showing them, and inspects what was recorded. The variable outlives a test, so it must be set
 * before each first call.
 */
#include "MensajesGrabados.h"
#include "printer/Retorno.h"

#include <QTest>

class PruebaRetorno : public QObject
{
    Q_OBJECT

private slots:
    void codigoConMensaje_data();
    void codigoConMensaje();
    void codigoSinMensaje_data();
    void codigoSinMensaje();
    void mismoCodigoDosVecesDosMensajes();
};

// Qt Test stores row values by meta-type, so the enum is declared here, at file scope and ahead of
// the first addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(Mensajes::Icono)

void PruebaRetorno::codigoConMensaje_data()
{
    QTest::addColumn<int>("codigo");
    // Qt Test turns the plain literals streamed into the rows below into QString, which matches
    // this column.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<Mensajes::Icono>("icono");
    // Icon and title go together in every row: Error with "Error", Informacion with "Atención".
    const auto error = Mensajes::Icono::Error;
    const auto aviso = Mensajes::Icono::Informacion;
    const QString e = QStringLiteral("Error");
    const QString a = QStringLiteral("Atención");
    // Zero counts as a failure here. Texts are compared exactly, so spelling and the space before
    // an exclamation mark are part of what is expected.
    QTest::newRow("0") << 0 << "Error de comunicación !" << e << error;
    QTest::newRow("-1") << -1 << "Error de ejecución en la función. Verifique!" << e << error;
    QTest::newRow("-2") << -2 << "Parámetro inválido !" << e << error;
    QTest::newRow("-3") << -3 << "Alicuota no programada !" << a << aviso;
    QTest::newRow("-4") << -4 << "Archivo KorvFI32.INI no encontrado. Verifique!" << a << aviso;
    QTest::newRow("-5") << -5 << "Error al abrir el puerto de comunicación" << e << error;
    QTest::newRow("-6") << -6 << "Impresora colgada o desconectada" << a << aviso;
    QTest::newRow("-7") << -7 << "Banco no registrado en el archivo KorvFI32.ini" << a << aviso;
    QTest::newRow("-8") << -8 << "Error al crear o Grabar en el archivo Retorno.txt o Status.txt"
                        << e << error;
    QTest::newRow("-18") << -18 << "No fue posible abrir el archivo INTPOS.001 !" << a << aviso;
    QTest::newRow("-19") << -19 << "Parámetro diferentes !" << a << aviso;
    QTest::newRow("-20") << -20 << "Transación cancelada por el Operador !" << a << aviso;
    QTest::newRow("-21") << -21 << "La transación no fue aprobada !" << a << aviso;
    QTest::newRow("-22") << -22 << "No fue posible terminar la impresión !" << a << aviso;
    QTest::newRow("-23") << -23 << "No fue posible terminar la operação !" << a << aviso;
    QTest::newRow("-24") << -24 << "Forma de pago no programada." << a << aviso;
    QTest::newRow("-25") << -25 << "Totalizador no fiscal no programado." << a << aviso;
    QTest::newRow("-26") << -26 << "Transación ya efectuada !" << a << aviso;
    QTest::newRow("-28") << -28 << "No hay informaciones para serem impresas !" << a << aviso;
}

void PruebaRetorno::codigoConMensaje()
{
    QFETCH(int, codigo);
    QFETCH(QString, texto);
    QFETCH(QString, titulo);
    QFETCH(Mensajes::Icono, icono);
    MensajesGrabados mensajes;
    iRetorno = codigo;

    Analisa_iRetorno(mensajes);

    // The count comes first because a failed QCOMPARE leaves the slot, so cajas[0] is never read
    // from an empty list.
    QCOMPARE(mensajes.cajas.size(), 1);
    QCOMPARE(mensajes.cajas[0].texto, texto);
    QCOMPARE(mensajes.cajas[0].titulo, titulo);
    QCOMPARE(mensajes.cajas[0].icono, icono);
    QCOMPARE(mensajes.cajas[0].botones, Mensajes::Botones::Aceptar);
    // The call must leave the code as it was, for whoever reads it next.
    QCOMPARE(iRetorno, codigo);
}

void PruebaRetorno::codigoSinMensaje_data()
{
    QTest::addColumn<int>("codigo");
    // -9, -12 and -17 lie in the gap between -8 and -18, -27 between -26 and -28, and -29 just
    // past the last code with a message. Positive codes are silent too.
    for (int codigo : {1, 2, 100, -9, -12, -17, -27, -29, -1000})
        QTest::addRow("%d", codigo) << codigo;
}

void PruebaRetorno::codigoSinMensaje()
{
    QFETCH(int, codigo);
    MensajesGrabados mensajes;
    iRetorno = codigo;

    Analisa_iRetorno(mensajes);

    QVERIFY(mensajes.cajas.isEmpty());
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
