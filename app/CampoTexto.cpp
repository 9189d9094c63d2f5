#include "app/CampoTexto.h"

#include "app/FiltroEntrada.h"

CampoTexto::CampoTexto(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new FiltroEntrada(*this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString &texto) { aceptado_ = texto; });
}

void CampoTexto::setText(const QString &texto)
{
    delPrograma_ = true;
    QLineEdit::setText(texto);
    delPrograma_ = false;
}
