#pragma once

#include <QLineEdit>
#include <QString>

// A line edit for text that may reach the fiscal printer. The operator can type or paste only
// printable Windows-1252 characters, and no more than maxLength of them; text the program puts
// in is kept whole, even past maxLength. maxLength and setText hide QLineEdit's own, which cut
// program text to the limit.
class CampoTexto : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(QString text READ text WRITE setText USER true)

public:
    explicit CampoTexto(QWidget *parent = nullptr);

    int maxLength() const { return limite_; }
    void setMaxLength(int limite) { limite_ = limite; }

    void setText(const QString &texto);

    bool cambiaElPrograma() const { return delPrograma_; }
    // The text before the edit now being filtered.
    const QString &textoAceptado() const { return aceptado_; }

private:
    int limite_ = 32767;
    bool delPrograma_ = false;
    QString aceptado_;
};
