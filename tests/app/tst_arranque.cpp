#include "MensajesGrabados.h"
#include "app/Arranque.h"

#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>

using Lanza = std::function<void()>;
Q_DECLARE_METATYPE(Lanza)

// Whatever the start-up throws, the operator gets one box saying why and the program exit code 1.
class PruebaArranque : public QObject
{
    Q_OBJECT

private slots:
    void unaExcepcionDaUnaCaja_data();
    void unaExcepcionDaUnaCaja();
    void sinExcepcionDevuelveSuCodigo();
};

namespace {

const QString titulo = QStringLiteral("Fiscalizador de impresoras Korvelan");

} // namespace

void PruebaArranque::unaExcepcionDaUnaCaja_data()
{
    QTest::addColumn<Lanza>("lanza");
    QTest::addColumn<QString>("texto");

    QTest::newRow("con su texto")
        << Lanza([] {
               throw std::runtime_error("El reloj del sistema no da una fecha y hora válidas");
           })
        << QStringLiteral(
               "El programa no pudo iniciar: El reloj del sistema no da una fecha y hora válidas");
    QTest::newRow("sin memoria") << Lanza([] { throw std::bad_alloc(); })
                                 << QStringLiteral("El programa no pudo iniciar: no hay memoria "
                                                   "suficiente");
    QTest::newRow("que no es std::exception")
        << Lanza([] { throw 3; })
        << QStringLiteral("El programa no pudo iniciar: error desconocido");
}

void PruebaArranque::unaExcepcionDaUnaCaja()
{
    QFETCH(Lanza, lanza);
    QFETCH(QString, texto);
    MensajesGrabados mensajes;

    const int codigo = ejecutaArranque(mensajes, titulo, [&] {
        lanza();
        return 0;
    });

    QCOMPARE(codigo, 1);
    QCOMPARE(mensajes.cajas.size(), 1);
    const MensajesGrabados::Caja caja = mensajes.cajas.first();
    QCOMPARE(caja.texto, texto);
    QCOMPARE(caja.titulo, titulo);
    QVERIFY(caja.botones == Mensajes::Botones::Aceptar);
    QVERIFY(caja.icono == Mensajes::Icono::Error);
}

void PruebaArranque::sinExcepcionDevuelveSuCodigo()
{
    MensajesGrabados mensajes;

    QCOMPARE(ejecutaArranque(mensajes, titulo, [] { return 7; }), 7);
    QVERIFY(mensajes.cajas.isEmpty());
}

QTEST_GUILESS_MAIN(PruebaArranque)
#include "tst_arranque.moc"
