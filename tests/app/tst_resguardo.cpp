#include "app/Resguardo.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// The guard in a child process, as a user's signals reach the program: a child takes a list of
// steps (a arms, d disarms, T, H and I send it SIGTERM, SIGHUP and SIGINT, p writes to a pipe
// whose reader is gone, as to a closed terminal, and e starts a program that sends itself
// SIGPIPE) and reports each step it lived through, so the steps reported say where it ended, and
// its status how.
class PruebaResguardo : public QObject
{
    Q_OBJECT

private slots:
    void terminaComoLaSenal_data();
    void terminaComoLaSenal();
};

namespace {

struct Final
{
    QByteArray vividos;
    // The signal that ended the child, 0 when it exited by itself.
    int senal = 0;
};

int senalDe(char paso)
{
    switch (paso) {
    case 'T':
        return SIGTERM;
    case 'H':
        return SIGHUP;
    case 'I':
        return SIGINT;
    default:
        return 0;
    }
}

bool escribeSinLector()
{
    int tubo[2];
    if (pipe(tubo) != 0)
        return false;
    close(tubo[0]);
    const bool escrito = write(tubo[1], "x", 1) == 1;
    close(tubo[1]);
    return !escrito;
}

// What the program starts gets SIGPIPE as without the program, to end by it.
bool hijoTerminaPorSigpipe()
{
    const pid_t nieto = fork();
    if (nieto == 0) {
        execl("/bin/sh", "sh", "-c", "kill -PIPE $$", static_cast<char *>(nullptr));
        _exit(127);
    }
    int estado = 0;
    waitpid(nieto, &estado, 0);
    return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGPIPE;
}

[[noreturn]] void ejecutaHijo(const QByteArray &pasos, int ignorada, QWidget &ventana, int escribe)
{
    // Whatever the test runner was given, nohup's or a shell's, as a user's terminal gives it.
    for (const int senal : {SIGTERM, SIGHUP, SIGINT, SIGPIPE})
        std::signal(senal, senal == ignorada ? SIG_IGN : SIG_DFL);
    instalaResguardo(*qApp);
    for (const char paso : pasos) {
        if (paso == 'a')
            armaResguardo(ventana);
        else if (paso == 'd')
            desarmaResguardo();
        else if (paso == 'p' && !escribeSinLector())
            _exit(4);
        else if (paso == 'e' && !hijoTerminaPorSigpipe())
            _exit(5);
        else if (senalDe(paso) != 0)
            kill(getpid(), senalDe(paso));
        if (write(escribe, &paso, 1) != 1)
            _exit(3);
    }
    _exit(0);
}

Final ejecuta(const QByteArray &pasos, int ignorada)
{
    QWidget ventana;
    int tubo[2];
    if (pipe(tubo) != 0)
        return {"sin tubo", -1};
    const pid_t hijo = fork();
    if (hijo == 0) {
        close(tubo[0]);
        ejecutaHijo(pasos, ignorada, ventana, tubo[1]);
    }
    close(tubo[1]);
    Final final;
    char paso;
    while (read(tubo[0], &paso, 1) == 1)
        final.vividos.append(paso);
    close(tubo[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    if (WIFSIGNALED(estado))
        final.senal = WTERMSIG(estado);
    else if (WEXITSTATUS(estado) != 0)
        final.senal = -WEXITSTATUS(estado);
    return final;
}

} // namespace

void PruebaResguardo::terminaComoLaSenal_data()
{
    QTest::addColumn<QByteArray>("pasos");
    QTest::addColumn<int>("ignorada");
    QTest::addColumn<QByteArray>("vividos");
    QTest::addColumn<int>("senal");

    QTest::newRow("SIGTERM armado: al desarmar")
        << QByteArray("aTd") << 0 << QByteArray("aT") << int(SIGTERM);
    QTest::newRow("SIGHUP armado: al desarmar")
        << QByteArray("aHd") << 0 << QByteArray("aH") << int(SIGHUP);
    QTest::newRow("SIGINT armado: al desarmar")
        << QByteArray("aId") << 0 << QByteArray("aI") << int(SIGINT);
    QTest::newRow("la primera de tres")
        << QByteArray("aHITd") << 0 << QByteArray("aHIT") << int(SIGHUP);
    QTest::newRow("armado otra vez, sigue retenida")
        << QByteArray("aTaad") << 0 << QByteArray("aTaa") << int(SIGTERM);
    QTest::newRow("sin armar: en el acto") << QByteArray("Td") << 0 << QByteArray() << int(SIGTERM);
    QTest::newRow("desarmado: en el acto")
        << QByteArray("adI") << 0 << QByteArray("ad") << int(SIGINT);
    QTest::newRow("armado dos veces sin señal")
        << QByteArray("adadT") << 0 << QByteArray("adad") << int(SIGTERM);
    QTest::newRow("sin señal sigue") << QByteArray("ad") << 0 << QByteArray("ad") << 0;
    QTest::newRow("ignorada al empezar sigue ignorada")
        << QByteArray("HaHd") << int(SIGHUP) << QByteArray("HaHd") << 0;
    QTest::newRow("salida cerrada sin armar") << QByteArray("p") << 0 << QByteArray("p") << 0;
    QTest::newRow("salida cerrada en la secuencia")
        << QByteArray("apTd") << 0 << QByteArray("apT") << int(SIGTERM);
    QTest::newRow("lo que arranca recibe SIGPIPE") << QByteArray("e") << 0 << QByteArray("e") << 0;
}

void PruebaResguardo::terminaComoLaSenal()
{
    QFETCH(QByteArray, pasos);
    QFETCH(int, ignorada);
    QFETCH(QByteArray, vividos);
    QFETCH(int, senal);

    const Final final = ejecuta(pasos, ignorada);
    QCOMPARE(final.vividos, vividos);
    QCOMPARE(final.senal, senal);
}

QTEST_MAIN(PruebaResguardo)

#include "tst_resguardo.moc"
