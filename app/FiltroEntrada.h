#pragma once

#include <QString>
#include <QValidator>

class CampoTexto;

// Rewrites each edit of a CampoTexto before it lands, instead of refusing the whole of it, so a
// paste keeps what may enter.
class FiltroEntrada : public QValidator
{
    Q_OBJECT

public:
    explicit FiltroEntrada(CampoTexto &campo);

    State validate(QString &entrada, int &posicion) const override;

    // The edit from anterior to propuesto with its non-printable Windows-1252 characters taken
    // out and cut to what fits in limite. An edit is one contiguous replacement.
    static QString filtra(const QString &anterior, const QString &propuesto, int limite);

private:
    CampoTexto &campo_;
};
