#pragma once

#include <QPushButton>

// A push button whose caption wraps onto several lines; QPushButton draws one line only.
class BotonAjustado : public QPushButton
{
    Q_OBJECT

public:
    explicit BotonAjustado(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *evento) override;
};
