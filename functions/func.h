#pragma once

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

    void Button1Click(); // "Corte X"
    void Button3Click(); // "Cerrar"

protected:
    void showEvent(QShowEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    std::unique_ptr<Ui::TfFuncion> ui;
    ImpresoraFiscal &impresora_;
};
