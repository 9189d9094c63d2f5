#include "app/MensajesQt.h"

#include "app/Estilo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QStyle>

namespace {

QMessageBox::Icon iconoQt(Mensajes::Icono icono)
{
    // No default label, so that a compiler can warn when an Icono is added and not mapped here.
    switch (icono) {
    case Mensajes::Icono::Error:
        return QMessageBox::Critical;
    case Mensajes::Icono::Informacion:
        return QMessageBox::Information;
    case Mensajes::Icono::Ninguno:
        break;
    }
    return QMessageBox::NoIcon;
}

// Rich text only to colour an alert, readable on fondo; the spaces stay as they are, in the
// fields' font.
QString comoHtml(const QList<Mensajes::LineaDetalle> &detalle, const QColor &fondo)
{
    const QString alerta = legibleSobre(colorAlerta(), fondo).name();
    QStringList lineas;
    for (const Mensajes::LineaDetalle &linea : detalle) {
        const QString escapada = linea.texto.toHtmlEscaped();
        lineas << (linea.alerta
                       ? QStringLiteral("<span style=\"color:%1\">%2</span>").arg(alerta, escapada)
                       : escapada);
    }
    const QFont letra = letraFija();
    return QStringLiteral("<div style=\"white-space:pre; font-family:'%1'; font-size:%2px\">%3"
                          "</div>")
        .arg(QFontInfo(letra).family())
        .arg(letra.pixelSize())
        .arg(lineas.join(u'\n'));
}

// Where a line's second column starts, after its first gap of two spaces or more; 0 where it has
// none, or one too far right to leave room beside it.
qsizetype segundaColumna(const QString &linea, qsizetype columnas)
{
    const qsizetype hueco = linea.indexOf(QStringLiteral("  "), 1);
    if (hueco < 0 || linea.at(0) == u' ')
        return 0;
    qsizetype columna = hueco;
    while (columna < linea.size() && linea.at(columna) == u' ')
        ++columna;
    return columna < linea.size() && columna <= columnas / 2 ? columna : 0;
}

// The last space at or before hasta outside «…», which names a button and stays on one line;
// -1 when there is none.
qsizetype ultimoCorte(const QString &linea, qsizetype hasta)
{
    qsizetype corte = -1;
    int abiertas = 0;
    for (qsizetype i = 0; i <= hasta && i < linea.size(); ++i) {
        if (linea.at(i) == u'«')
            ++abiertas;
        else if (linea.at(i) == u'»')
            abiertas = qMax(0, abiertas - 1);
        else if (linea.at(i) == u' ' && abiertas == 0)
            corte = i;
    }
    return corte;
}

// The lines no longer than columnas, broken at a space where there is one; what follows goes on
// under the line's second column, so that a list keeps its columns.
QList<Mensajes::LineaDetalle> ajustadas(const QList<Mensajes::LineaDetalle> &detalle,
                                        qsizetype columnas)
{
    QList<Mensajes::LineaDetalle> lineas;
    for (const Mensajes::LineaDetalle &linea : detalle) {
        const qsizetype sangria = segundaColumna(linea.texto, columnas);
        QString resto = linea.texto;
        while (resto.size() > columnas) {
            qsizetype corte = ultimoCorte(resto, columnas);
            if (corte <= sangria)
                corte = columnas;
            lineas.append({resto.left(corte), linea.alerta});
            qsizetype siguiente = corte;
            while (siguiente < resto.size() && resto.at(siguiente) == u' ')
                ++siguiente;
            resto = QString(sangria, u' ') + resto.mid(siguiente);
        }
        lineas.append({resto, linea.alerta});
    }
    return lineas;
}

QString comoTexto(const QString &texto, const QList<Mensajes::LineaDetalle> &detalle)
{
    QStringList lineas = {texto};
    if (!detalle.isEmpty())
        lineas << QString();
    for (const Mensajes::LineaDetalle &linea : detalle)
        lineas << linea.texto;
    return lineas.join(u'\n');
}

// Ctrl+C copies what the box shows as plain text, for a work order: a selection made with the
// mouse, or else the whole text and detail. Qt's own copy would give the detail's markup, and a
// label with the focus would copy nothing without a selection.
class CajaCopiable : public QMessageBox
{
    Q_OBJECT

public:
    CajaCopiable(QMessageBox::Icon icono, const QString &titulo, const QString &texto,
                 const QList<Mensajes::LineaDetalle> &detalle)
        : QMessageBox(icono, titulo, texto, QMessageBox::NoButton, QApplication::activeWindow()),
          textoPlano_(comoTexto(texto, detalle)), detalle_(detalle)
    {
        if (!detalle.isEmpty())
            muestraDetalle(columnasQueCaben());
        for (QLabel *etiqueta : findChildren<QLabel *>()) {
            etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
            etiqueta->installEventFilter(this);
        }
    }

    // A key held since before the box opened repeats into it: never an answer.
    void ignoraTeclaSostenida()
    {
        // buttons() holds those added so far, so this has to be called after the last addButton
        // and before exec.
        for (QAbstractButton *boton : buttons())
            boton->installEventFilter(this);
    }

protected:
    // What the box's margins leave is known only once it is laid out: a line still wider than
    // the detail's label wraps again at its width.
    void showEvent(QShowEvent *evento) override
    {
        QMessageBox::showEvent(evento);
        for (const QLabel *etiqueta : findChildren<QLabel *>()) {
            if (detalle_.isEmpty() || etiqueta->text() != informativeText())
                continue;
            const int ancho = etiqueta->contentsRect().width();
            const QFontMetrics medidas(letraFija());
            for (const Mensajes::LineaDetalle &linea : ajustadas(detalle_, columnas_)) {
                if (medidas.horizontalAdvance(linea.texto) > ancho) {
                    muestraDetalle(ancho / anchoDeCelda());
                    break;
                }
            }
            return;
        }
    }

    void keyPressEvent(QKeyEvent *evento) override
    {
        if (evento->isAutoRepeat())
            return;
        if (evento->matches(QKeySequence::Copy))
            copia();
        else
            QMessageBox::keyPressEvent(evento);
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Returning true ends the event before the focused button sees it, so a held Enter or
        // space does not press it.
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->isAutoRepeat())
            return true;
        if (evento->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Copy))
            return QMessageBox::eventFilter(objeto, evento);
        copia();
        return true;
    }

private:
    // The fields' characters a line of the detail holds in the widest box Qt makes on this
    // screen, beside the icon: Qt cuts a wider line that does not wrap.
    qsizetype columnasQueCaben() const
    {
        const int pantalla = screen()->availableGeometry().width();
        const int caja = pantalla <= 1024 ? pantalla : qMin(pantalla - 480, 1000);
        const QMargins margenes = layout()->contentsMargins();
        int junto = margenes.left() + margenes.right();
        const auto *icono = findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
        if (icono && !icono->pixmap().isNull()) {
            junto += icono->sizeHint().width() +
                     2 * style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
        }
        return (caja - junto) / anchoDeCelda();
    }

    static int anchoDeCelda() { return QFontMetrics(letraFija()).horizontalAdvance(u'W'); }

    void muestraDetalle(qsizetype columnas)
    {
        columnas_ = qMax(qsizetype(20), columnas);
        setInformativeText(
            comoHtml(ajustadas(detalle_, columnas_), palette().color(backgroundRole())));
    }

    void copia() const
    {
        QString copiado = textoPlano_;
        // A selection replaces the whole text; should more than one label hold one, the last found
        // is copied.
        for (const QLabel *etiqueta : findChildren<QLabel *>()) {
            if (etiqueta->hasSelectedText())
                copiado = etiqueta->selectedText();
        }
        QGuiApplication::clipboard()->setText(copiado);
    }

    QString textoPlano_;
    QList<Mensajes::LineaDetalle> detalle_;
    qsizetype columnas_ = 0;
};

QString guarda(const QString &ruta, const QByteArray &bytes)
{
    QSaveFile archivo(ruta);
    if (archivo.open(QIODevice::WriteOnly) && archivo.write(bytes) == bytes.size() &&
        archivo.commit())
        return QString();
    return archivo.errorString();
}

// A button that saves the document without closing the box: the box's button box would close it
// at any click it hears of.
void ofreceDocumento(QMessageBox &cuadro, const Mensajes::Documento &documento,
                     DialogoGuardar &dialogo)
{
    QPushButton *boton = cuadro.addButton(documento.boton, QMessageBox::ActionRole);
    boton->disconnect();
    QObject::connect(boton, &QPushButton::clicked, &cuadro, [&cuadro, &dialogo, documento] {
        const QString propuesta =
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                .filePath(documento.nombreArchivo);
        const QString titulo = QString(documento.boton).remove(u'…');
        const QString ruta = dialogo.pideRuta(&cuadro, titulo, propuesta, documento.tipo);
        if (ruta.isEmpty())
            return;
        if (const QString error = guarda(ruta, documento.contenido()); !error.isEmpty())
            MensajesQt().muestra(QStringLiteral("No se pudo guardar %1 en %2: %3")
                                     .arg(documento.que, QDir::toNativeSeparators(ruta), error),
                                 QStringLiteral("Importante"), Mensajes::Botones::Aceptar,
                                 Mensajes::Icono::Ninguno);
    });
}

// The details under Qt's own button, and the report to save: the box's text and its details.
void ofreceInforme(QMessageBox &cuadro, const QString &textoDeCaja,
                   const Mensajes::Informe &informe, DialogoGuardar &dialogo)
{
    cuadro.setDetailedText(informe.detalles);
    QString texto = textoDeCaja + QStringLiteral("\n\n") + informe.detalles + u'\n';
#ifdef Q_OS_WIN
    // Windows' own line ends, for the editors that want them.
    texto.replace(u'\n', QStringLiteral("\r\n"));
#endif
    ofreceDocumento(cuadro,
                    {QStringLiteral("Guardar informe…"), QStringLiteral("el informe"),
                     informe.nombreArchivo, QStringLiteral("Texto (*.txt)"),
                     [texto] { return texto.toUtf8(); }},
                    dialogo);
}

} // namespace

Mensajes::Respuesta MensajesQt::abre(const Caja &caja)
{
    CajaCopiable cuadro(iconoQt(caja.icono), caja.titulo, caja.texto, caja.detalle);
    QPushButton *aceptar = cuadro.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    cuadro.setDefaultButton(aceptar);
    if (caja.botones == Botones::AceptarCancelar) {
        // Esc and the close box answer Cancelar.
        cuadro.setEscapeButton(
            cuadro.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
    }
    if (caja.informe)
        ofreceInforme(cuadro, comoTexto(caja.texto, caja.detalle), *caja.informe, dialogo_);
    for (const Documento &documento : caja.documentos)
        ofreceDocumento(cuadro, documento, dialogo_);
    cuadro.ignoraTeclaSostenida();
    cuadro.exec();
    return cuadro.clickedButton() == aceptar ? Respuesta::Aceptar : Respuesta::Cancelar;
}

#include "MensajesQt.moc"
