/*
 * Runs the start-up wrapper with callables that throw, return or stop with a message, and checks
 * everything the user would notice. Each test makes its call inside errorEstandarDe, which diverts
 * the process's standard error to a temporary file, while a MensajesGrabados keeps the boxes in a
 * list. The exit code, the recorded box and the captured bytes are then compared. A failed start
 * must leave one box and one line, a successful one neither.
 */
#include "MensajesGrabados.h"
#include "app/Arranque.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <new>
#include <stdexcept>

#include <unistd.h>

using Lanza = std::function<void()>;
// Lets a callable travel in a QTest data column, so each row brings its own throw.
Q_DECLARE_METATYPE(Lanza)

// Whatever stops the start-up, the operator gets one box saying why, the technician at a
// terminal the same words on one line, and the program exit code 1.
class PruebaArranque : public QObject
{
    Q_OBJECT

private slots:
    void unaExcepcionDaUnaCaja_data();
    void unaExcepcionDaUnaCaja();
    void terminaEnLaCajaYEnLaTerminal_data();
    void terminaEnLaCajaYEnLaTerminal();
    void sinExcepcionDevuelveSuCodigo();
};

namespace {

const QString titulo = QStringLiteral("Fiscalizador de impresoras Korvelan");

// What accion writes on the standard error, where the terminal the program was started from
// reads it.
QByteArray errorEstandarDe(const std::function<void()> &accion)
{
    // Deletes the file with its folder on return, once its contents have been read.
    const QTemporaryDir carpeta;
    const QByteArray ruta = QFile::encodeName(carpeta.filePath(QStringLiteral("errores")));
    std::FILE *archivo = std::fopen(ruta.constData(), "w+b");
    if (!archivo)
        qFatal("no se pudo crear %s", ruta.constData());
    // Flushed before the switch, so earlier output does not end up in the file.
    std::fflush(stderr);
    // Keeps the real standard error open under another descriptor to restore it below.
    const int original = dup(fileno(stderr));
    dup2(fileno(archivo), fileno(stderr));
    // accion has to return normally: an exception would skip the restoring and leave standard
    // error in the file.
    accion();
    // Flushed again before switching back, or buffered text would reach the terminal instead of
    // the file.
    std::fflush(stderr);
    dup2(original, fileno(stderr));
    close(original);
    std::fclose(archivo);
    QFile escrito(QFile::decodeName(ruta));
    return escrito.open(QIODevice::ReadOnly) ? escrito.readAll() : QByteArray();
}

// A failed check returns from this function only, so the caller goes on to its next check. The
// count comes first because first() needs a non-empty list.
void comparaCaja(const MensajesGrabados &mensajes, const QString &texto)
{
    QCOMPARE(mensajes.cajas.size(), 1);
    const MensajesGrabados::Caja caja = mensajes.cajas.first();
    QCOMPARE(caja.texto, texto);
    QCOMPARE(caja.titulo, titulo);
    QVERIFY(caja.botones == Mensajes::Botones::Aceptar);
    QVERIFY(caja.icono == Mensajes::Icono::Error);
}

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
    // bad_alloc is a std::exception too, but the operator gets fixed Spanish words, not its
    // what().
    QTest::newRow("sin memoria") << Lanza([] { throw std::bad_alloc(); })
                                 << QStringLiteral("El programa no pudo iniciar: no hay memoria "
                                                   "suficiente");
    // An int has no what() to quote, hence the general wording.
    QTest::newRow("que no es std::exception")
        << Lanza([] { throw 3; })
        << QStringLiteral("El programa no pudo iniciar: error desconocido");
}

void PruebaArranque::unaExcepcionDaUnaCaja()
{
    QFETCH(Lanza, lanza);
    QFETCH(QString, texto);
    MensajesGrabados mensajes;
    // Starts at 0, so the 1 expected below can only come from the call.
    int codigo = 0;

    const QByteArray terminal = errorEstandarDe([&] {
        codigo = ejecutaArranque(mensajes, [&] {
            lanza();
            return 0;
        });
    });

    QCOMPARE(codigo, 1);
    comparaCaja(mensajes, texto);
    // A standard error in text mode may write the line end as \r\n, so \r is dropped before
    // comparing.
    QCOMPARE(QString::fromUtf8(terminal).remove(QLatin1Char('\r')), texto + QLatin1Char('\n'));
}

void PruebaArranque::terminaEnLaCajaYEnLaTerminal_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("linea");

    QTest::newRow("una línea") << QStringLiteral("El programa ya está abierto.")
                               << QStringLiteral("El programa ya está abierto.");
    // The box keeps its paragraphs; on the terminal the two line breaks become one space.
    QTest::newRow("párrafos, en una línea")
        << QStringLiteral("No se encontró «KORVFI32.DLL».\n\nEl programa se cerrará.")
        << QStringLiteral("No se encontró «KORVFI32.DLL». El programa se cerrará.");
}

void PruebaArranque::terminaEnLaCajaYEnLaTerminal()
{
    QFETCH(QString, texto);
    QFETCH(QString, linea);
    MensajesGrabados mensajes;
    int codigo = 0;

    const QByteArray terminal = errorEstandarDe([&] { codigo = terminaArranque(mensajes, texto); });

    QCOMPARE(codigo, 1);
    comparaCaja(mensajes, texto);
    QCOMPARE(QString::fromUtf8(terminal).remove(QLatin1Char('\r')), linea + QLatin1Char('\n'));
}

void PruebaArranque::sinExcepcionDevuelveSuCodigo()
{
    MensajesGrabados mensajes;

    // 7 is neither the success nor the failure code, so it shows that the callable's own value is
    // passed on.
    const QByteArray terminal =
        errorEstandarDe([&] { QCOMPARE(ejecutaArranque(mensajes, [] { return 7; }), 7); });

    QVERIFY(mensajes.cajas.isEmpty());
    QVERIFY(terminal.isEmpty());
}

QTEST_GUILESS_MAIN(PruebaArranque)
#include "tst_arranque.moc"
