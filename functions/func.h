#pragma once

#include "fiscalization/Avance.h"
#include "printer/ImpresoraFiscal.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfFuncion;
}
class TfrmMenu;

// The "Funciones" dialog, fFuncion: the X report, outside the fiscalization workflow. Only the
// main window makes it, as its own child, so that it shows the work where the window does.
class TfFuncion : public QDialog
{
    Q_OBJECT

public:
    ~TfFuncion() override;

private slots:
    void Button1Click(); // "Corte X"
    void Button3Click(); // "Cerrar"

protected:
    void showEvent(QShowEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    friend class TfrmMenu;
    void colorea();
    TfFuncion(ImpresoraFiscal &impresora, Avance &avance, QWidget &dueno);

    std::unique_ptr<Ui::TfFuncion> ui;
    ImpresoraFiscal &impresora_;
    Avance &avance_;
};
