#include "DialogoGrabado.h"
#include "ProgramaDePrueba.h"
#include "RespondedorModal.h"
#include "Teclado.h"
#include "app/CampoTexto.h"
#include "app/CarpetaEstado.h"
#include "app/MensajesQt.h"
#include "app/TraduccionQt.h"
#include "fiscalization/DiarioArchivo.h"
#include "printer/CargaBiblioteca.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// What support gets of a fiscalization over the real virtual printer, as the operator sees it:
// the closing box's details, the report it saves, the day's log, and the key in none of them.
class PruebaInforme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pasoRechazadoEnLosDetallesElInformeYElDiario();
    void diarioQueNoSePuedeEscribir();

private:
    void abre();
    void fiscaliza();
    QStringList lineasDelDiario() const;
    QString diarioDeHoy() const;
    // Every file under the program's state folder, read whole.
    QByteArray estadoEntero() const;

    std::unique_ptr<ProgramaDePrueba> programa_;
    DialogoGrabado dialogo_;
    std::unique_ptr<MensajesQt> mensajes_;
    std::unique_ptr<RespondedorModal> operador_;
    QTemporaryDir guardados_;
    TfrmMenu *ventana_ = nullptr;
};

namespace {

const QString clave = QStringLiteral("CLAVE-SECRETA-9");
// Each call of the virtual printer takes at least this long.
constexpr int espera = 20;

const QStringList secuencia = {
    "Korvelan_FI_CGC_IE",
    "Korvelan_FI_NumeroSerieMFD",
    "Korvelan_FI_CGC_IE",
    "Korvelan_FI_NumeroSerieMFD",
    "Korvelan_FI_FechaHora",
    "Korvelan_FI_RUCDV",
    "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
    "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
    "Korvelan_FI_ProgramaDescripcionCompNoFiscal",
    "Korvelan_FI_CambiaSimboloMoneda",
    "Korvelan_FI_ProgramaAlicuota",
    "Korvelan_FI_ProgramaAlicuota",
    "Korvelan_FI_ProgramaAlicuota",
    "Korvelan_FI_ActivaDesactivaReporteZAutomatico",
    "Korvelan_FI_HoraLimiteReporteZ",
    "Korvelan_FI_ProgramaClicheMFD",
};

// The library as the test finds it, apart from the program.
QString bibliotecaEsperada()
{
    const QString ruta =
        QDir(QCoreApplication::applicationDirPath()).filePath(nombreArchivoBiblioteca());
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = archivo.readAll();
    QString linea = QStringLiteral("Biblioteca cargada: %1, %2 bytes, SHA-256 %3")
                        .arg(QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath()))
                        .arg(bytes.size())
                        .arg(QString::fromLatin1(
                            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
#ifdef Q_OS_WIN
    linea += QStringLiteral(", versión 1.0.0.0");
#endif
    return linea;
}

bool guardaUnDia(const QString &carpeta, int diasAtras)
{
    const QString ruta = QDir(carpeta).filePath(
        DiarioArchivo::nombreDelDia(QDate::currentDate().addDays(-diasAtras)));
    return PrinterFolders::write(ruta, "un día viejo\n") &&
           QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

void PruebaInforme::initTestCase()
{
    instalaTraduccionQt();
}

void PruebaInforme::init()
{
    programa_ = std::make_unique<ProgramaDePrueba>();
    mensajes_ = std::make_unique<MensajesQt>(dialogo_);
    operador_ = std::make_unique<RespondedorModal>();
    dialogo_ = DialogoGrabado();
}

void PruebaInforme::cleanup()
{
    ventana_ = nullptr;
    programa_.reset();
    operador_.reset();
}

void PruebaInforme::abre()
{
    QVERIFY(programa_->carga());
    ventana_ = &programa_->abre(*mensajes_);
}

// As a technician would, the key's field first.
void PruebaInforme::fiscaliza()
{
    QTest::mouseClick(ventana_->findChild<QPushButton *>("Button6"), Qt::LeftButton);
    const QList<QPair<const char *, QString>> datos = {
        {"txtclave", clave},    {"txtruc", "155625946-2-2016"},
        {"txtdv", "00"},        {"txtnombre", "LA ESPIGA, S.A."},
        {"txtdir", "CALLE 50"}, {"txttel", "507-1234"}};
    for (const auto &[nombre, texto] : datos)
        teclea(ventana_->findChild<CampoTexto *>(nombre), texto);
    QTest::mouseClick(ventana_->findChild<QPushButton *>("fiscaok"), Qt::LeftButton);
}

QString PruebaInforme::diarioDeHoy() const
{
    return QDir(carpetaDelDiario()).filePath(DiarioArchivo::nombreDelDia(QDate::currentDate()));
}

QStringList PruebaInforme::lineasDelDiario() const
{
    QString texto = QString::fromUtf8(PrinterFolders::read(diarioDeHoy()));
    texto.remove(u'\r');
    QStringList lineas = texto.split(u'\n');
    if (lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

QByteArray PruebaInforme::estadoEntero() const
{
    QByteArray todo;
    QDirIterator archivos(carpetaEstado(), QDir::Files | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
    while (archivos.hasNext())
        todo += PrinterFolders::read(archivos.next());
    return todo;
}

void PruebaInforme::pasoRechazadoEnLosDetallesElInformeYElDiario()
{
    QVERIFY(programa_->carpetas.writeIni(
        QStringLiteral("[impresora]\nespera = %1\n[retornos]\nKorvelan_FI_CambiaSimboloMoneda = "
                       "-6\n")
            .arg(espera)
            .toUtf8()));
    QVERIFY(guardaUnDia(carpetaDelDiario(), 40));
    QVERIFY(guardaUnDia(carpetaDelDiario(), 10));
    const QString informe = guardados_.filePath(QStringLiteral("informe.txt"));
    dialogo_.ruta = informe;
    operador_->alVer = [](QMessageBox &caja) {
        if (caja.text() != QLatin1String("Proceso finalizado"))
            return;
        for (QAbstractButton *boton : caja.buttons()) {
            if (boton->text() == QStringLiteral("Guardar informe…"))
                boton->click();
        }
    };
    abre();

    fiscaliza();

    const RespondedorModal::Caja &final = operador_->cajas.last();
    QCOMPARE(final.texto, QStringLiteral("Proceso finalizado"));
    QStringList botones = final.botones;
    botones.sort();
    QCOMPARE(botones, QStringList({"Aceptar", "Guardar informe…", "Mostrar detalles…"}));
    // The program, the system and the library, a blank line, then every call in order.
    const QStringList detalles = final.detalles.split(u'\n');
    QCOMPARE(detalles.value(0),
             QStringLiteral("Programa: Fiscalizador de impresoras Korvelan 1.0"));
    QVERIFY(detalles.value(1).startsWith(QStringLiteral("Sistema: ")));
    QCOMPARE(detalles.value(2), bibliotecaEsperada());
    QCOMPARE(detalles.value(3), QString());
    const QStringList llamadas = detalles.mid(4);
    static const QRegularExpression forma(QStringLiteral(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} (\\w+)\\(.*\\): código (-?\\d+), "
        "(.+); (\\d+) ms$"));
    QStringList funciones;
    for (const QString &llamada : llamadas) {
        const QRegularExpressionMatch partes = forma.match(llamada);
        QVERIFY2(partes.hasMatch(), qPrintable(llamada));
        funciones << partes.captured(1);
        const bool moneda = partes.captured(1) == QLatin1String("Korvelan_FI_CambiaSimboloMoneda");
        QCOMPARE(partes.captured(2).toInt(), moneda ? -6 : 1);
        QVERIFY2(partes.captured(3).startsWith(moneda ? "rechazado: Impresora colgada o "
                                                        "desconectada"
                                                      : "hecho"),
                 qPrintable(llamada));
        QVERIFY2(partes.captured(4).toInt() >= espera, qPrintable(llamada));
    }
    QCOMPARE(funciones, secuencia);

    // The report: the box's text, its lines and its details, in UTF-8.
    QCOMPARE(dialogo_.propuestas.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("/informe-KV61000000001-\\d{8}-\\d{6}\\.txt$"))
                 .match(dialogo_.propuestas[0])
                 .hasMatch(),
             qPrintable(dialogo_.propuestas[0]));
    QVERIFY(dialogo_.propuestas[0].startsWith(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    QString guardado = QString::fromUtf8(PrinterFolders::read(informe));
    guardado.remove(u'\r');
    QCOMPARE(guardado, QStringLiteral("Proceso finalizado\n\n") + final.detalle.join(u'\n') +
                           QStringLiteral("\n\n") + final.detalles + u'\n');

    // The day's log: the start's own line, then the same lines, the refresh's before them.
    const QStringList diario = lineasDelDiario();
    QVERIFY2(diario.value(0).contains(QStringLiteral(" Inicio: Programa: Fiscalizador de "
                                                     "impresoras Korvelan 1.0; Sistema: ")),
             qPrintable(diario.value(0)));
    QVERIFY(diario.value(0).endsWith(QStringLiteral("; ") + bibliotecaEsperada()));
    QCOMPARE(diario.mid(diario.size() - llamadas.size()), llamadas);
#ifndef Q_OS_WIN
    QCOMPARE(QFile::permissions(diarioDeHoy()),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
#endif
    const QStringList dias = QDir(carpetaDelDiario()).entryList(QDir::Files);
    QCOMPARE(dias, QStringList({DiarioArchivo::nombreDelDia(QDate::currentDate().addDays(-10)),
                                DiarioArchivo::nombreDelDia(QDate::currentDate())}));

    // The key typed, nowhere.
    // Only the first confirmation shows it, for the operator to check what is written for good:
    // a question, which has no report.
    for (const RespondedorModal::Caja &caja : operador_->cajas) {
        const bool pregunta = caja.botones.contains(QStringLiteral("Cancelar"));
        QCOMPARE(caja.detalles.isEmpty(), pregunta);
        QVERIFY(!caja.texto.contains(clave));
        QVERIFY(pregunta || !caja.detalle.join(u'\n').contains(clave));
        QVERIFY(!caja.detalles.contains(clave));
    }
    QVERIFY(!guardado.contains(clave));
    QVERIFY(!estadoEntero().isEmpty());
    QVERIFY(!estadoEntero().contains(clave.toUtf8()));
    QVERIFY(diario.join(u'\n').contains(QStringLiteral("\"00\", ****): código 1")));
}

// The program works on as it always could, and says once, as it starts, that it keeps no log.
void PruebaInforme::diarioQueNoSePuedeEscribir()
{
    QVERIFY(PrinterFolders::write(carpetaDelDiario(), "no es una carpeta"));
    abre();
    auto *barra = ventana_->findChild<QStatusBar *>("StatusBar1");
    const QString aviso =
        QStringLiteral("No se pudo escribir el registro diario en %1: el programa sigue sin "
                       "llevarlo")
            .arg(QDir::toNativeSeparators(carpetaDelDiario()));
    QCOMPARE(barra->currentMessage(), aviso);
    QSignalSpy mensajes(barra, &QStatusBar::messageChanged);

    fiscaliza();

    QCOMPARE(operador_->textos().last(), QStringLiteral("Proceso finalizado"));
    QVERIFY(operador_->cajas.last().detalle.isEmpty());
    QVERIFY(programa_->carpetas.memory().contains("cliche1=LA ESPIGA, S.A."));
    for (const QList<QVariant> &mensaje : mensajes)
        QVERIFY(mensaje.value(0).toString() != aviso);
    QCOMPARE(PrinterFolders::read(carpetaDelDiario()), QByteArray("no es una carpeta"));
}

QTEST_MAIN(PruebaInforme)
#include "tst_informe.moc"
