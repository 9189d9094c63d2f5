#include "app/CampoTexto.h"

#include "app/FiltroEntrada.h"

#include <QValidator>

// Rewrites each edit before it lands, instead of refusing the whole of it, so that a paste keeps
// what may enter.
class CampoTexto::Filtro : public QValidator
{
    Q_OBJECT

public:
    explicit Filtro(CampoTexto &campo) : QValidator(&campo), campo_(campo) {}

    State validate(QString &entrada, int &posicion) const override;

private:
    CampoTexto &campo_;
};

QValidator::State CampoTexto::Filtro::validate(QString &entrada, int &posicion) const
{
    if (campo_.delPrograma_)
        return Acceptable;
    const FiltroEntrada::Edicion edicion =
        FiltroEntrada::filtra(campo_.aceptado_, entrada, campo_.limite_);
    // Qt validates the rewritten text once more, which then loses nothing.
    campo_.omitidos_ += edicion.omitidos;
    campo_.cortados_ += edicion.cortados;
    if (edicion.texto != entrada) {
        // The cursor stood after the insertion; it moves back by what was taken out of it.
        posicion = qMax(0, posicion - int(entrada.size() - edicion.texto.size()));
        entrada = edicion.texto;
    }
    return Acceptable;
}

CampoTexto::CampoTexto(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new Filtro(*this));
    // Qt tells an edit before the change it makes, which the program's own texts make too.
    connect(this, &QLineEdit::textEdited, this, [this] { emit editado(omitidos_, cortados_); });
    connect(this, &QLineEdit::textChanged, this, [this](const QString &texto) {
        aceptado_ = texto;
        omitidos_ = 0;
        cortados_ = 0;
    });
}

void CampoTexto::ponTexto(const QString &texto)
{
    delPrograma_ = true;
    setText(texto);
    delPrograma_ = false;
}

#include "CampoTexto.moc"
