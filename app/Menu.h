#pragma once

#include "app/ActaPdf.h"
#include "fiscalization/Fiscalizacion.h"
#include "fiscalization/RegistroProgramaciones.h"
#include "fiscalization/Reloj.h"
#include "functions/AbridorTexto.h"
#include "printer/ImpresoraFiscal.h"
#include "printer/Mensajes.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmMenu;
}
class AvanceVentana;
class CampoTexto;
class TfFuncion;
class Traza;
struct DatosFiscalizacion;
struct IdentidadImpresora;

// The main window, frmMenu: the printer's identity, the taxpayer's data and the buttons that
// start every operation. Each handler is named after its button.
class TfrmMenu : public QWidget
{
    Q_OBJECT

public:
    // registro keeps the programmings until they finish; every library call of its handlers goes
    // on traza.
    TfrmMenu(ImpresoraFiscal &impresora, Mensajes &mensajes, Reloj &reloj, AbridorTexto &abridor,
             RegistroProgramaciones &registro, Traza &traza, QWidget *parent = nullptr);
    ~TfrmMenu() override;

    // The functions dialog that "Otras Funciones" shows, made the first time it is needed; its
    // X report shows in this window's status bar.
    TfFuncion &fFuncion();

private slots:
    void Button6Click(); // "Actualizar"
    void Button2Click(); // "  Centrar     texto"
    void fiscaokClick(); // "Fiscalizar Equipo"
    void Button7Click(); // "Korvfi32.ini"
    void Button5Click(); // "Otras Funciones"

protected:
    void changeEvent(QEvent *evento) override;

private:
    void aplicaEstilo();
    void aplicaColores();
    void avisaPerdidos(CampoTexto &campo, qsizetype omitidos, qsizetype cortados);
    void describe(QWidget &campo);
    void verificaDv();
    void muestraIdentidad(const IdentidadImpresora &identidad);
    void muestraCortada(const ProgramacionPendiente &cortada);
    void fijaCortada(ProgramacionCortada::Estado estado);
    void ponPista(const QString &pista);
    void sigueCortada();
    void muestraInutilizable(const QString &aviso);
    DatosFiscalizacion datosFiscalizacion() const;

    std::unique_ptr<Ui::TfrmMenu> ui;
    ImpresoraFiscal &impresora_;
    // The handlers' only way to the operator: it shows the work and opens the boxes, each with
    // the work ended. No other box opener is kept, so none can be handed to a handler by mistake.
    std::unique_ptr<AvanceVentana> avance_;
    Reloj &reloj_;
    AbridorTexto &abridor_;
    TfFuncion *fFuncion_ = nullptr;
    // The last notice of characters an edit left out, to be taken away by that field's next edit.
    struct AvisoDeCampo
    {
        CampoTexto *campo = nullptr;
        QString texto;
    } avisoDeCampo_;
    RegistroProgramaciones &registro_;
    // The programming cut after the identity that the window shows, if any: Completable when the
    // next "Fiscalizar Equipo" completes it with the record's data.
    ProgramacionCortada::Estado cortada_ = ProgramacionCortada::Estado::Ninguna;
    // What the status bar says of the printer shown, until the next work with it; a field's
    // notice shows over it meanwhile.
    QString pista_;
    RedactorActaPdf redactor_;
};
