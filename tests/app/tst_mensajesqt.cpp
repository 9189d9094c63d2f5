#include "RespondedorModal.h"
#include "app/MensajesQt.h"

#include <QTest>

Q_DECLARE_METATYPE(Mensajes::Botones)
Q_DECLARE_METATYPE(Mensajes::Icono)
Q_DECLARE_METATYPE(Mensajes::Respuesta)

// The real message boxes: Spanish buttons, icons, and what Esc and the close box answer.
class PruebaMensajesQt : public QObject
{
    Q_OBJECT

private slots:
    void respuestas_data();
    void respuestas();
    void iconos_data();
    void iconos();
};

void PruebaMensajesQt::respuestas_data()
{
    QTest::addColumn<Mensajes::Botones>("botones");
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QStringList>("textosBotones");
    QTest::addColumn<Mensajes::Respuesta>("respuesta");
    const auto aceptar = Mensajes::Respuesta::Aceptar;
    const auto cancelar = Mensajes::Respuesta::Cancelar;
    const auto solo = Mensajes::Botones::Aceptar;
    const auto ambos = Mensajes::Botones::AceptarCancelar;
    const QStringList uno = {"Aceptar"};
    const QStringList dos = {"Aceptar", "Cancelar"};
    QTest::newRow("Aceptar") << solo << "Aceptar" << uno << aceptar;
    QTest::newRow("Esc con solo Aceptar") << solo << "<Esc>" << uno << aceptar;
    QTest::newRow("Aceptar de dos") << ambos << "Aceptar" << dos << aceptar;
    QTest::newRow("Cancelar") << ambos << "Cancelar" << dos << cancelar;
    QTest::newRow("Esc cancela") << ambos << "<Esc>" << dos << cancelar;
    QTest::newRow("cerrar cancela") << ambos << "<Cerrar>" << dos << cancelar;
}

void PruebaMensajesQt::respuestas()
{
    QFETCH(Mensajes::Botones, botones);
    QFETCH(QString, accion);
    QFETCH(QStringList, textosBotones);
    QFETCH(Mensajes::Respuesta, respuesta);
    RespondedorModal operador;
    operador.guion = {accion};
    MensajesQt mensajes;

    const auto obtenida =
        mensajes.muestra(QStringLiteral("¿Seguro?"), QStringLiteral("Confirmación"), botones,
                         Mensajes::Icono::Ninguno);

    QCOMPARE(obtenida, respuesta);
    QCOMPARE(operador.cajas.size(), 1);
    QCOMPARE(operador.cajas[0].texto, QStringLiteral("¿Seguro?"));
    QCOMPARE(operador.cajas[0].titulo, QStringLiteral("Confirmación"));
    QStringList vistos = operador.cajas[0].botones;
    vistos.sort();
    QCOMPARE(vistos, textosBotones);
}

void PruebaMensajesQt::iconos_data()
{
    QTest::addColumn<Mensajes::Icono>("icono");
    QTest::addColumn<int>("iconoQt");
    QTest::newRow("ninguno") << Mensajes::Icono::Ninguno << int(QMessageBox::NoIcon);
    QTest::newRow("error") << Mensajes::Icono::Error << int(QMessageBox::Critical);
    QTest::newRow("información") << Mensajes::Icono::Informacion << int(QMessageBox::Information);
}

void PruebaMensajesQt::iconos()
{
    QFETCH(Mensajes::Icono, icono);
    QFETCH(int, iconoQt);
    RespondedorModal operador;
    MensajesQt mensajes;

    mensajes.muestra(QStringLiteral("texto"), QStringLiteral("Error"), Mensajes::Botones::Aceptar,
                     icono);

    QCOMPARE(operador.cajas.size(), 1);
    QCOMPARE(int(operador.cajas[0].icono), iconoQt);
}

QTEST_MAIN(PruebaMensajesQt)
#include "tst_mensajesqt.moc"
