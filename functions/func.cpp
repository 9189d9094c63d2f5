#include "functions/func.h"

#include "fiscalization/ImpresoraAnunciada.h"
#include "ui_func.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int altoLetra = 11;

} // namespace

TfFuncion::TfFuncion(ImpresoraFiscal &impresora, Avance &avance, QWidget &dueno)
    : QDialog(&dueno), ui(std::make_unique<Ui::TfFuncion>()), impresora_(impresora), avance_(avance)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont letra(QStringLiteral("Tahoma"));
    letra.setPixelSize(altoLetra);
    setFont(letra);

    connect(ui->Button1, &QPushButton::clicked, this, &TfFuncion::Button1Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TfFuncion::Button3Click);
}

TfFuncion::~TfFuncion() = default;

// In the centre of the desktop at every showing: Qt would centre a dialog on its owner.
void TfFuncion::showEvent(QShowEvent *evento)
{
    colorea();
    setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size(),
                                    screen()->availableGeometry()));
    QDialog::showEvent(evento);
}

// The white background stays in a dark theme, whose light text would not read on it: the
// buttons and text then take the style's own light colours. In a light theme the dialog keeps
// the application's palette, and with it the style's cached frames.
void TfFuncion::colorea()
{
    const QPalette &delSistema = QApplication::palette(this);
    const bool oscuro = delSistema.color(QPalette::WindowText).lightness() > 128 ||
                        delSistema.color(QPalette::ButtonText).lightness() > 128;
    if (oscuro)
        setPalette(style()->standardPalette());
    else if (testAttribute(Qt::WA_SetPalette))
        setPalette(QPalette());
}

// White painted here rather than through a palette of its own, which would keep the buttons
// from sharing the style's cached frames.
void TfFuncion::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

void TfFuncion::Button1Click()
{
    const TrabajoConImpresora trabajo(avance_);
    ImpresoraAnunciada impresora(impresora_, avance_, {QStringLiteral("Imprimiendo el Corte X…")});
    // The printed report is the only answer: the code is neither kept nor reported.
    impresora.Korvelan_FI_LecturaX();
}

void TfFuncion::Button3Click()
{
    close();
}
