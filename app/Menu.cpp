#include "app/Menu.h"

#include "app/Aplicacion.h"
#include "app/AvanceVentana.h"
#include "app/Estilo.h"
#include "app/Resguardo.h"
#include "fiscalization/ArgumentosFiscalizacion.h"
#include "fiscalization/CentraTexto.h"
#include "fiscalization/DigitoVerificador.h"
#include "fiscalization/Fiscalizacion.h"
#include "fiscalization/Identidad.h"
#include "fiscalization/ImpresoraAnunciada.h"
#include "functions/RutaConfiguracion.h"
#include "functions/func.h"
#include "printer/Cp1252.h"
#include "ui_Menu.h"

#include <QApplication>
#include <QStringList>

#include <utility>

namespace {

// In pixels rather than points, so that the text keeps its proportion to the fixed-size window
// whatever the font resolution.
constexpr int altoLetra = 11;

// What a field's text is, to say what the window does with it.
enum class Parte
{
    Impresora, // as the printer gave it
    Contribuyente,
    Cabecera, // one of the four header lines, top to bottom
};

// Each text field the fiscalization reads, with the member that holds its text, and the
// record's member, if the record keeps it.
struct CampoDeDatos
{
    CampoTexto *Ui::TfrmMenu::*campo;
    QString DatosFiscalizacion::*dato;
    Parte parte;
    QByteArray ProgramacionPendiente::*guardado = nullptr;
};

constexpr CampoDeDatos camposDeDatos[] = {
    {&Ui::TfrmMenu::Edit4, &DatosFiscalizacion::modelo, Parte::Impresora},
    {&Ui::TfrmMenu::txtserial, &DatosFiscalizacion::serie, Parte::Impresora},
    {&Ui::TfrmMenu::txtruc, &DatosFiscalizacion::ruc, Parte::Contribuyente,
     &ProgramacionPendiente::ruc},
    {&Ui::TfrmMenu::txtdv, &DatosFiscalizacion::dv, Parte::Contribuyente},
    {&Ui::TfrmMenu::txtclave, &DatosFiscalizacion::clave, Parte::Contribuyente},
    {&Ui::TfrmMenu::txtnombre, &DatosFiscalizacion::nombre, Parte::Cabecera,
     &ProgramacionPendiente::nombre},
    {&Ui::TfrmMenu::txtdir, &DatosFiscalizacion::direccion, Parte::Cabecera,
     &ProgramacionPendiente::direccion},
    {&Ui::TfrmMenu::txttel, &DatosFiscalizacion::telefonos, Parte::Cabecera,
     &ProgramacionPendiente::telefonos},
    {&Ui::TfrmMenu::txtdir2, &DatosFiscalizacion::opcional, Parte::Cabecera,
     &ProgramacionPendiente::opcional},
};

CampoTexto &en(const Ui::TfrmMenu &ui, const CampoDeDatos &campo)
{
    return *(ui.*campo.campo);
}

QList<CampoTexto *> cabecera(const Ui::TfrmMenu &ui)
{
    QList<CampoTexto *> lineas;
    for (const CampoDeDatos &campo : camposDeDatos) {
        if (campo.parte == Parte::Cabecera)
            lineas.append(&en(ui, campo));
    }
    return lineas;
}

const QString pistaDeCortada = QStringLiteral("Programación cortada (datos fijos): presione "
                                              "«Fiscalizar Equipo» para completarla");
const QString pistaDeInutilizable = QStringLiteral("Programación cortada: escriba de nuevo sus "
                                                   "datos y presione «Fiscalizar Equipo»");

ProgramacionCortada::Estado cortadaSegun(RegistroHallado::Estado registro)
{
    switch (registro) {
    case RegistroHallado::Estado::Usable:
        return ProgramacionCortada::Estado::Completable;
    case RegistroHallado::Estado::Inutilizable:
        return ProgramacionCortada::Estado::Inutilizable;
    case RegistroHallado::Estado::Ninguno:
        break;
    }
    return ProgramacionCortada::Estado::Ninguna;
}

// With a point between thousands, as Spanish writes them, whatever the system's locale.
QString conMiles(qsizetype cantidad)
{
    QString cifras = QString::number(cantidad);
    for (qsizetype punto = cifras.size() - 3; punto > 0; punto -= 3)
        cifras.insert(punto, u'.');
    return cifras;
}

QString seOmitieron(qsizetype cantidad)
{
    if (cantidad == 1)
        return QStringLiteral("Se omitió 1 carácter");
    return QStringLiteral("Se omitieron %1 caracteres").arg(conMiles(cantidad));
}

// What an edit of a field lost, empty when nothing.
QString avisoDePerdidos(qsizetype omitidos, qsizetype cortados, int limite)
{
    QStringList avisos;
    if (omitidos > 0)
        avisos << seOmitieron(omitidos) + QStringLiteral(" que la impresora no puede imprimir");
    if (cortados > 0)
        avisos << seOmitieron(cortados) +
                      QStringLiteral(": el campo admite hasta %1").arg(conMiles(limite));
    return avisos.join(QStringLiteral(". "));
}

QColor colorDe(EstadoDv estado)
{
    switch (estado) {
    case EstadoDv::Correcto:
        return QColor(0x1e, 0x7b, 0x34);
    case EstadoDv::NoCorresponde:
        return colorAlerta();
    case EstadoDv::Vacio:
    case EstadoDv::NoVerificable:
        break;
    }
    // Vacio and NoVerificable share a neutral grey, so that they look neither like a match nor
    // like an alert.
    return QColor(0x6b, 0x6b, 0x6b);
}

} // namespace

TfrmMenu::TfrmMenu(ImpresoraFiscal &impresora, Mensajes &mensajes, Reloj &reloj,
                   AbridorTexto &abridor, RegistroProgramaciones &registro, Traza &traza,
                   QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmMenu>()), impresora_(impresora), reloj_(reloj),
      abridor_(abridor), registro_(registro), redactor_(traza.identificacion())
{
    // The pictures live in this static library; the linker would drop them otherwise.
    Q_INIT_RESOURCE(recursos);
    ui->setupUi(this);
    setWindowTitle(Aplicacion::titulo());
    aplicaEstilo();
    aplicaColores();
    avance_ = std::make_unique<AvanceVentana>(*ui->StatusBar1, mensajes, traza);

    connect(ui->Button6, &QPushButton::clicked, this, &TfrmMenu::Button6Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmMenu::Button2Click);
    connect(ui->fiscaok, &QPushButton::clicked, this, &TfrmMenu::fiscaokClick);
    connect(ui->Button7, &QPushButton::clicked, this, &TfrmMenu::Button7Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TfrmMenu::Button5Click);
    connect(ui->txtruc, &QLineEdit::textChanged, this, &TfrmMenu::verificaDv);
    connect(ui->txtdv, &QLineEdit::textChanged, this, &TfrmMenu::verificaDv);
    for (CampoTexto *campo : findChildren<CampoTexto *>())
        connect(campo, &CampoTexto::editado, this,
                [this, campo](qsizetype omitidos, qsizetype cortados) {
                    avisaPerdidos(*campo, omitidos, cortados);
                });
}

TfrmMenu::~TfrmMenu() = default;

TfFuncion &TfrmMenu::fFuncion()
{
    // A child, so that the window system keeps it in front of this window.
    if (!fFuncion_)
        fFuncion_ = new TfFuncion(impresora_, *avance_, *this);
    return *fFuncion_;
}

void TfrmMenu::aplicaEstilo()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    QFont letra(familiaVentana());
    letra.setPixelSize(altoLetra);
    setFont(letra);
    const QFont campos = letraFija();
    for (QLineEdit *campo : findChildren<QLineEdit *>())
        campo->setFont(campos);
    for (CampoTexto *linea : cabecera(*ui))
        linea->setLimite(ImpresoraFiscal::anchoLinea);
    // The limits a record read back is held to as well.
    ui->txtruc->setLimite(limiteRuc);
    ui->limi->setMaximum(horaLimiteMaxima);

    // A role rather than a palette of its own, which would keep every child from sharing the
    // style's cached frames.
    for (QWidget *fondo : {static_cast<QWidget *>(this), ui->Cliente}) {
        fondo->setBackgroundRole(QPalette::Light);
        fondo->setAutoFillBackground(true);
    }
    // Where the client area scrolls, whatever takes the focus comes into view: Tab, a click or
    // the program.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *enfocado) {
        if (enfocado && ui->Cliente->isAncestorOf(enfocado))
            ui->Desplazamiento->ensureWidgetVisible(enfocado);
    });
}

// The colours the program chooses, against the palette the window is shown in, which the system
// may change while it runs.
void TfrmMenu::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::PaletteChange)
        aplicaColores();
    QWidget::changeEvent(evento);
}

// The greyed model and serial must still be read, at the contrast of any text.
void TfrmMenu::aplicaColores()
{
    const QColor gris = palette().color(QPalette::Disabled, QPalette::Text);
    for (CampoTexto *fijo : {ui->Edit4, ui->txtserial}) {
        QPalette paleta = fijo->palette();
        paleta.setColor(QPalette::Disabled, QPalette::Text,
                        legibleSobre(gris, palette().color(QPalette::Disabled, QPalette::Base)));
        fijo->setPalette(paleta);
    }
    verificaDv();
}

// Shown until the next edit of that field, which says what it left out itself, if anything, and
// otherwise gives the hint back; an edit of another field leaves it, and leaves any other message.
// Qt has no announcement for a screen reader to speak: meanwhile the notice is also the field's
// description.
void TfrmMenu::avisaPerdidos(CampoTexto &campo, qsizetype omitidos, qsizetype cortados)
{
    QStatusBar &barra = *ui->StatusBar1;
    const QString aviso = avisoDePerdidos(omitidos, cortados, campo.limite());
    if (!aviso.isEmpty()) {
        CampoTexto *const anterior = std::exchange(avisoDeCampo_, {&campo, aviso}).campo;
        barra.showMessage(aviso);
        if (anterior && anterior != &campo)
            describe(*anterior);
    } else if (avisoDeCampo_.campo == &campo) {
        if (barra.currentMessage() == avisoDeCampo_.texto)
            barra.showMessage(pista_);
        avisoDeCampo_ = {};
    }
    describe(campo);
}

// The notice about its last edit while there is one; for a field that cannot be typed into, the
// hint that says why; otherwise the DV's verdict for the DV.
void TfrmMenu::describe(QWidget &campo)
{
    QString descripcion;
    const auto *linea = qobject_cast<const QLineEdit *>(&campo);
    if (&campo == avisoDeCampo_.campo)
        descripcion = avisoDeCampo_.texto;
    else if (linea && linea->isReadOnly())
        descripcion = pista_; // why it cannot be typed into
    else if (&campo == ui->txtdv)
        descripcion = ui->lbldv->text();
    // Each change is told to the screen reader; an unchanged one is not.
    if (campo.accessibleDescription() != descripcion)
        campo.setAccessibleDescription(descripcion);
}

// Only informs: the check digit is written for good, so a typing slip should show before that.
void TfrmMenu::verificaDv()
{
    const VerificacionDv verificacion = ::verificaDv(ui->txtruc->text(), ui->txtdv->text());
    QPalette paleta = ui->lbldv->palette();
    paleta.setColor(QPalette::WindowText,
                    legibleSobre(colorDe(verificacion.estado), palette().color(backgroundRole())));
    ui->lbldv->setPalette(paleta);
    ui->lbldv->setText(verificacion.texto);
    describe(*ui->txtdv);
}

void TfrmMenu::Button6Click()
{
    const TrabajoConImpresora trabajo(*avance_);
    ImpresoraAnunciada impresora(impresora_, *avance_, lecturaImpresora());
    const IdentidadImpresora identidad = leeIdentidad(impresora, *avance_);
    muestraIdentidad(identidad);
    // Nothing to decide on: the window stays as it was.
    if (identidad.estado == IdentidadImpresora::Estado::SinSerie) {
        ponPista(pista_);
        return;
    }
    const ProgramacionCortada cortada =
        Fiscalizacion(impresora_, *avance_, reloj_, QLocale::system(), *avance_, registro_,
                      redactor_)
            .cortada(identidad);
    if (cortada.estado == ProgramacionCortada::Estado::Completable)
        muestraCortada(cortada.programacion);
    else if (cortada.estado == ProgramacionCortada::Estado::Inutilizable)
        muestraInutilizable(cortada.aviso);
    fijaCortada(cortada.estado);
    if (cortada.estado == ProgramacionCortada::Estado::Terminada)
        ponPista(cortada.aviso);
}

// The data are typed anew, as for a printer to fiscalize; they complete the programming only
// on a printer that holds the RUC typed.
void TfrmMenu::muestraInutilizable(const QString &aviso)
{
    for (QWidget *campo :
         {static_cast<QWidget *>(ui->txtruc), static_cast<QWidget *>(ui->txtnombre),
          static_cast<QWidget *>(ui->fiscaok)})
        campo->setEnabled(true);
    avance_->avisa(aviso);
}

// The fields stay greyed as for any fiscalized printer; only the completion is offered.
void TfrmMenu::muestraCortada(const ProgramacionPendiente &cortada)
{
    for (const CampoDeDatos &campo : camposDeDatos) {
        if (campo.guardado)
            en(*ui, campo).ponTexto(Cp1252::decodifica(cortada.*campo.guardado));
    }
    ui->fiscaok->setEnabled(true);
    avance_->muestra(QStringLiteral("La programación de esta impresora se cortó después de grabar "
                                    "el RUC y puede terminarse. La ventana muestra los datos de "
                                    "esa programación: presione «Fiscalizar Equipo» para "
                                    "completarla."),
                     QStringLiteral("Información"), Mensajes::Botones::Aceptar,
                     Mensajes::Icono::Ninguno);
}

// The completion sends the record's data, whatever the fields say: while it is offered, the
// taxpayer's and header's fields are the record's alone. A record that cannot be used leaves
// them to be typed anew.
void TfrmMenu::fijaCortada(ProgramacionCortada::Estado estado)
{
    cortada_ = estado;
    const bool delRegistro = estado == ProgramacionCortada::Estado::Completable;
    for (const CampoDeDatos &campo : camposDeDatos) {
        if (campo.parte != Parte::Impresora)
            en(*ui, campo).setReadOnly(delRegistro);
    }
    ui->Button2->setEnabled(!delRegistro);
    if (delRegistro)
        ponPista(pistaDeCortada);
    else if (estado == ProgramacionCortada::Estado::Inutilizable)
        ponPista(pistaDeInutilizable);
    else
        ponPista({});
}

// After the work, whose end takes its text away; empty takes away only the hint before.
void TfrmMenu::ponPista(const QString &pista)
{
    avance_->termina();
    QStatusBar &barra = *ui->StatusBar1;
    if (!pista.isEmpty() || barra.currentMessage() == pista_)
        barra.showMessage(pista);
    pista_ = pista;
    for (const CampoDeDatos &campo : camposDeDatos)
        describe(en(*ui, campo));
}

// Offered again for as long as its record is there, after a cancel or a refusal; typed data
// that were refused after the identity are the record's from then on.
void TfrmMenu::sigueCortada()
{
    if (cortada_ == ProgramacionCortada::Estado::Ninguna)
        ponPista({});
    else
        fijaCortada(cortadaSegun(registro_.busca(ui->txtserial->text()).estado));
}

void TfrmMenu::muestraIdentidad(const IdentidadImpresora &identidad)
{
    ui->txtruc->ponTexto(identidad.ruc);
    ui->txtserial->ponTexto(identidad.serie);
    ui->txtnombre->ponTexto(identidad.nombre);
    // Without a serial number the state is not settled, so the fields stay enabled or greyed as
    // they were.
    if (identidad.estado == IdentidadImpresora::Estado::SinSerie)
        return;
    const bool porFiscalizar = identidad.estado == IdentidadImpresora::Estado::PorFiscalizar;
    ui->txtnombre->setEnabled(porFiscalizar);
    ui->fiscaok->setEnabled(porFiscalizar);
    ui->txtruc->setEnabled(porFiscalizar);
    ui->Label29->setVisible(porFiscalizar);
}

void TfrmMenu::Button2Click()
{
    for (CampoTexto *campo : cabecera(*ui))
        campo->ponTexto(Centra_Texto(campo->text(), ImpresoraFiscal::anchoLinea));
}

void TfrmMenu::fiscaokClick()
{
    // Disarms the guard that the first write, of a whole programming or of the rest of a cut
    // one, arms.
    const FinDeResguardo resguardo;
    const TrabajoConImpresora trabajo(*avance_);
    Fiscalizacion(impresora_, *avance_, reloj_, QLocale::system(), *avance_, registro_, redactor_)
        .ejecuta(datosFiscalizacion());
    sigueCortada();
}

DatosFiscalizacion TfrmMenu::datosFiscalizacion() const
{
    DatosFiscalizacion datos;
    for (const CampoDeDatos &campo : camposDeDatos)
        datos.*campo.dato = en(*ui, campo).text();
    datos.horaLimite = ui->limi->text();
    datos.cierreZAutomatico = ui->cierrea->isChecked();
    return datos;
}

void TfrmMenu::Button7Click()
{
    const TrabajoConImpresora trabajo(*avance_);
    ImpresoraAnunciada impresora(impresora_, *avance_, lecturaImpresora());
    abreConfiguracion(impresora, abridor_, *avance_, this);
}

void TfrmMenu::Button5Click()
{
    fFuncion().exec();
}
