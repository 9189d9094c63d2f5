#include "MensajesGrabados.h"
#include "app/Aplicacion.h"

#include <QPushButton>
#include <QTest>

#include <stdexcept>

// An exception that escapes a handler is shown with its text, and the program goes on.
class PruebaAplicacion : public QObject
{
    Q_OBJECT

public:
    explicit PruebaAplicacion(MensajesGrabados &mensajes) : mensajes_(mensajes) {}

private slots:
    void excepcionSeMuestraYSigue();

private:
    MensajesGrabados &mensajes_;
};

void PruebaAplicacion::excepcionSeMuestraYSigue()
{
    QPushButton boton;
    int pulsaciones = 0;
    connect(&boton, &QPushButton::clicked, [&pulsaciones] {
        if (++pulsaciones == 1)
            throw std::runtime_error("La impresora no responde");
    });
    boton.show();

    QTest::mouseClick(&boton, Qt::LeftButton);
    QTest::mouseClick(&boton, Qt::LeftButton);

    QCOMPARE(pulsaciones, 2);
    QCOMPARE(mensajes_.cajas.size(), 1);
    QCOMPARE(mensajes_.cajas[0].texto, QStringLiteral("La impresora no responde"));
    QCOMPARE(mensajes_.cajas[0].titulo, QStringLiteral("Fiscalizador de impresoras Korvelan"));
    QCOMPARE(mensajes_.cajas[0].icono, Mensajes::Icono::Error);
    QCOMPARE(mensajes_.cajas[0].botones, Mensajes::Botones::Aceptar);
}

int main(int argc, char *argv[])
{
    MensajesGrabados mensajes;
    Aplicacion aplicacion(argc, argv, mensajes);
    PruebaAplicacion prueba(mensajes);
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_aplicacion.moc"
