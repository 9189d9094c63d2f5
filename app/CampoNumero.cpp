/*
 * Pads a spin box's number with zeros to the width its format asks for.
 */
#include "app/CampoNumero.h"

#include <QLineEdit>

CampoNumero::CampoNumero(QWidget *parent) : QSpinBox(parent) {}

void CampoNumero::setFormato(const QString &formato)
{
    formato_ = formato;
    const qsizetype primerCero = formato.indexOf(QLatin1Char('0'));
    // "0#" gives 2 - 0 = 2 digits and "#0" gives 2 - 1 = 1.
    cifrasMinimas_ = primerCero < 0 ? 0 : int(formato.size() - primerCero);
    lineEdit()->setText(textFromValue(value()));
}

QString CampoNumero::textFromValue(int valor) const
{
    return QStringLiteral("%1").arg(valor, cifrasMinimas_, 10, QLatin1Char('0'));
}
