#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the real message boxes as an operator would: it watches for a modal box, writes it
// down, and presses the next button of its script ("Aceptar" once the script runs out).
// "<Esc>" presses Escape and "<Cerrar>" uses the close box instead of a button.
class RespondedorModal : public QObject
{
    Q_OBJECT

public:
    struct Caja
    {
        QString texto;
        QString titulo;
        QStringList botones;
        QMessageBox::Icon icono;
        QStringList detalle; // the lines below the text, as plain text
        QString detalles;    // Qt's details area, empty when the box has none
    };

    RespondedorModal();

    QStringList guion;
    QList<Caja> cajas;
    std::function<void(QMessageBox &)> alVer; // looks at each box, shown, before it is answered

    QStringList textos() const;

private:
    void responde();

    QTimer reloj_;
    bool clicPendiente_ = false;
};
