#pragma once

#include <QLineEdit>
#include <QString>

// A line edit for text that may reach the fiscal printer. What the operator types or pastes, and
// what setText puts in, keeps only the characters the printer prints visibly, decomposed
// accents joined first and white space between two words made one space, and no more than
// limite of them. Text the program shows with ponTexto
// is kept whole, even past limite. QLineEdit's own members keep their meaning: maxLength is
// Qt's, and stays at Qt's default.
class CampoTexto : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int limite READ limite WRITE setLimite)

public:
    explicit CampoTexto(QWidget *parent = nullptr);

    // How many characters the operator may type or paste.
    int limite() const { return limite_; }
    void setLimite(int limite) { limite_ = limite; }

    // What the program shows, whole and as it is.
    void ponTexto(const QString &texto);

signals:
    // After each of the operator's edits: how many characters it lost because the printer
    // cannot print them, and how many because they did not fit in limite; 0 when none.
    void editado(qsizetype omitidos, qsizetype cortados);

private:
    class Filtro;

    int limite_ = 32767;
    bool delPrograma_ = false;
    // The text before the edit now being filtered.
    QString aceptado_;
    qsizetype omitidos_ = 0;
    qsizetype cortados_ = 0;
};
