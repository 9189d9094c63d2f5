#include "app/FiltroEntrada.h"

#include "app/CampoTexto.h"
#include "printer/Cp1252.h"

FiltroEntrada::FiltroEntrada(CampoTexto &campo) : QValidator(&campo), campo_(campo) {}

QValidator::State FiltroEntrada::validate(QString &entrada, int &posicion) const
{
    if (campo_.cambiaElPrograma())
        return Acceptable;
    const QString filtrado = filtra(campo_.textoAceptado(), entrada, campo_.maxLength());
    if (filtrado != entrada) {
        // The cursor stood after the insertion; it moves back by what was taken out of it.
        posicion = qMax(0, posicion - int(entrada.size() - filtrado.size()));
        entrada = filtrado;
    }
    return Acceptable;
}

QString FiltroEntrada::filtra(const QString &anterior, const QString &propuesto, int limite)
{
    const qsizetype menor = qMin(anterior.size(), propuesto.size());
    qsizetype delante = 0;
    while (delante < menor && anterior[delante] == propuesto[delante])
        ++delante;
    qsizetype detras = 0;
    while (detras < menor - delante &&
           anterior[anterior.size() - 1 - detras] == propuesto[propuesto.size() - 1 - detras])
        ++detras;

    QString insertado = propuesto.mid(delante, propuesto.size() - delante - detras);
    insertado.removeIf([](QChar caracter) { return !Cp1252::imprimible(caracter); });
    insertado.truncate(qMax<qsizetype>(0, limite - (delante + detras)));
    return propuesto.left(delante) + insertado + propuesto.right(detras);
}
