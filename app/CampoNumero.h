#pragma once

#include <QSpinBox>
#include <QString>

// A whole-number field shown through a display format such as "0#": each '0' from the first one
// on forces a digit, so 5 shows as "05".
class CampoNumero : public QSpinBox
{
    Q_OBJECT
    Q_PROPERTY(QString formato READ formato WRITE setFormato)

public:
    explicit CampoNumero(QWidget *parent = nullptr);

    QString formato() const { return formato_; }
    void setFormato(const QString &formato);

protected:
    QString textFromValue(int valor) const override;

private:
    QString formato_;
    int cifrasMinimas_ = 0;
};
