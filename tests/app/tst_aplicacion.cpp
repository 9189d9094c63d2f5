/*
 * Throws from a button's handler inside a real event loop dispatch and checks the box that
 * Aplicacion shows for it. The application and the test share one MensajesGrabados, so what the
 * first reports the second can read.
 */
#include "MensajesGrabados.h"
#include "app/Aplicacion.h"

#include <QPushButton>
#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>

using Lanza = std::function<void()>;
// Lets QTest carry the function as a column of test data.
Q_DECLARE_METATYPE(Lanza)

// An exception that escapes a handler is shown with its reason in Spanish, and the program goes
// on.
class PruebaAplicacion : public QObject
{
    Q_OBJECT

public:
    explicit PruebaAplicacion(MensajesGrabados &mensajes) : mensajes_(mensajes) {}

private slots:
    void excepcionSeMuestraYSigue_data();
    void excepcionSeMuestraYSigue();

private:
    MensajesGrabados &mensajes_;
};

void PruebaAplicacion::excepcionSeMuestraYSigue_data()
{
    QTest::addColumn<Lanza>("lanza");
    QTest::addColumn<QString>("texto");
    QTest::newRow("con su texto") << Lanza([] {
        throw std::runtime_error("La impresora no responde");
    }) << QStringLiteral("La impresora no responde");
    // The text of bad_alloc comes from the C++ library, so the Spanish one has to be chosen by
    // type.
    QTest::newRow("sin memoria, no en inglés")
        << Lanza([] { throw std::bad_alloc(); }) << QStringLiteral("No hay memoria suficiente");
    QTest::newRow("que no es std::exception")
        << Lanza([] { throw 3; }) << QStringLiteral("Error desconocido");
}

void PruebaAplicacion::excepcionSeMuestraYSigue()
{
    QFETCH(Lanza, lanza);
    QFETCH(QString, texto);
    mensajes_.cajas.clear();
    QPushButton boton;
    int pulsaciones = 0;
    // The first click throws and the second does not: a count of 2 with one box proves that events
    // still arrive afterwards.
    connect(&boton, &QPushButton::clicked, [&] {
        if (++pulsaciones == 1)
            lanza();
    });
    boton.show();

    QTest::mouseClick(&boton, Qt::LeftButton);
    QTest::mouseClick(&boton, Qt::LeftButton);

    QCOMPARE(pulsaciones, 2);
    QCOMPARE(mensajes_.cajas.size(), 1);
    QCOMPARE(mensajes_.cajas[0].texto, texto);
    QCOMPARE(mensajes_.cajas[0].titulo, QStringLiteral("Fiscalizador de impresoras Korvelan"));
    QCOMPARE(mensajes_.cajas[0].icono, Mensajes::Icono::Error);
    QCOMPARE(mensajes_.cajas[0].botones, Mensajes::Botones::Aceptar);
}

// Written out in place of QTEST_MAIN because the test needs Aplicacion as its application object
// and a constructor argument. mensajes comes first, so it outlives both users.
int main(int argc, char *argv[])
{
    MensajesGrabados mensajes;
    Aplicacion aplicacion(argc, argv, mensajes);
    PruebaAplicacion prueba(mensajes);
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_aplicacion.moc"
