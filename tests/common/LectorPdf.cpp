#include "LectorPdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

#ifdef Q_OS_WIN
// Wine gives its programs Linux's root as Z:.
const QString concha = QStringLiteral("Z:/bin/sh");

QString rutaLinux(const QString &ruta)
{
    QString linux = QDir::fromNativeSeparators(ruta);
    if (linux.startsWith(QLatin1String("Z:"), Qt::CaseInsensitive))
        linux.remove(0, 2);
    return linux;
}
#else
const QString concha = QStringLiteral("/bin/sh");

QString rutaLinux(const QString &ruta)
{
    return ruta;
}
#endif

// What the tool printed, through a file that appears whole once it is done. Wine starts a Linux
// program but can neither give it a pipe nor wait for it, so neither is asked of it here. Nothing,
// with the reason as a warning, when it printed nothing.
QString salidaDe(const QStringList &orden, const QString &archivo)
{
    QStringList enLinux;
    for (const QString &palabra : orden)
        enLinux << (QFile::exists(palabra) ? rutaLinux(palabra) : palabra);
    const bool empezado = QProcess::startDetached(
        concha, QStringList{QStringLiteral("-c"),
                            QStringLiteral("\"$@\" > \"$0.parte\"; mv \"$0.parte\" \"$0\""),
                            rutaLinux(archivo)} +
                    enLinux);
    if (!empezado || !QTest::qWaitFor([&] { return QFile::exists(archivo); }, 30000))
        qWarning("%s did not run", qPrintable(orden.join(u' ')));
    QFile salida(archivo);
    if (!salida.open(QIODevice::ReadOnly) || salida.size() == 0) {
        qWarning("%s printed nothing", qPrintable(orden.join(u' ')));
        return {};
    }
    return QString::fromUtf8(salida.readAll());
}

QSizeF tamanoDe(const QString &informe)
{
    const QRegularExpressionMatch tamano =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
            .match(informe);
    return {tamano.captured(1).toDouble(), tamano.captured(2).toDouble()};
}

QList<QRectF> palabrasDe(const QString &cajas)
{
    static const QRegularExpression palabra(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    QList<QRectF> palabras;
    for (const QRegularExpressionMatch &caja : palabra.globalMatch(cajas)) {
        palabras << QRectF(QPointF(caja.captured(1).toDouble(), caja.captured(2).toDouble()),
                           QPointF(caja.captured(3).toDouble(), caja.captured(4).toDouble()));
    }
    return palabras;
}

} // namespace

bool PdfLeido::lee(const QByteArray &pdf)
{
    // Within the build's folder: under Wine that is on Z:, which Linux's tools reach.
    QTemporaryDir carpeta(QCoreApplication::applicationDirPath() + QStringLiteral("/pdf-XXXXXX"));
    const QString ruta = carpeta.filePath(QStringLiteral("acta.pdf"));

    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(pdf) != pdf.size())
        return false;
    archivo.close();
    const QString informe =
        salidaDe({QStringLiteral("pdfinfo"), ruta}, carpeta.filePath(QStringLiteral("info")));
    paginas =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(informe).captured(1).toInt();
    tamano = tamanoDe(informe);
    texto = salidaDe(
        {QStringLiteral("pdftotext"), QStringLiteral("-layout"), ruta, QStringLiteral("-")},
        carpeta.filePath(QStringLiteral("texto")));
    palabras = palabrasDe(
        salidaDe({QStringLiteral("pdftotext"), QStringLiteral("-bbox"), ruta, QStringLiteral("-")},
                 carpeta.filePath(QStringLiteral("cajas"))));
    // Below the header and its ruler, one font a line: its name, then "emb" as yes or no.
    const QStringList filas =
        salidaDe({QStringLiteral("pdffonts"), ruta}, carpeta.filePath(QStringLiteral("letras")))
            .split(u'\n', Qt::SkipEmptyParts)
            .mid(2);
    for (const QString &fila : filas) {
        const QStringList columnas = fila.split(u' ', Qt::SkipEmptyParts);
        letras << columnas.value(0);
        // From the right: emb sub uni object ID.
        if (columnas.value(columnas.size() - 5) != QLatin1String("yes"))
            sinIncrustar << columnas.value(0);
    }
    return paginas > 0 && !texto.isEmpty();
}
