#pragma once

#include "fiscalization/Avance.h"
#include "printer/ImpresoraFiscal.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfFuncion;
}

// The "Funciones" dialog, fFuncion: the X report, outside the fiscalization workflow.
class TfFuncion : public QDialog
{
    Q_OBJECT

public:
    explicit TfFuncion(ImpresoraFiscal &impresora, QWidget *parent = nullptr);
    ~TfFuncion() override;

    // Where the X report's work shows; nowhere until it is set.
    void setAvance(Avance &avance) { avance_ = &avance; }

    void Button1Click(); // "Corte X"
    void Button3Click(); // "Cerrar"

protected:
    void showEvent(QShowEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    std::unique_ptr<Ui::TfFuncion> ui;
    ImpresoraFiscal &impresora_;
    AvanceCallado callado_;
    Avance *avance_ = &callado_;
};
