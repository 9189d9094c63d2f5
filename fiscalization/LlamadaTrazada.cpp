#include "fiscalization/LlamadaTrazada.h"

#include "printer/Cp1252.h"
#include "printer/Retorno.h"

QString textoTrazado(const QByteArray &bytes)
{
    return textoTrazado(Cp1252::decodifica(bytes));
}

QString textoTrazado(const QString &texto)
{
    QString trazado = QStringLiteral("\"");
    for (const QChar caracter : texto) {
        if (caracter == u'"' || caracter == u'\\')
            trazado += u'\\' + QString(caracter);
        else if (caracter.unicode() < 0x20 || caracter.unicode() == 0x7f ||
                 caracter.category() == QChar::Separator_Line ||
                 caracter.category() == QChar::Separator_Paragraph)
            trazado += QStringLiteral("\\x%1").arg(caracter.unicode(), 2, 16, QLatin1Char('0'));
        else
            trazado += caracter;
    }
    return trazado + u'"';
}

QString sello(const QDateTime &hora)
{
    return hora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString significadoTrazado(int codigo)
{
    const SignificadoRetorno significado = significadoDe(codigo);
    switch (significado.clase) {
    case SignificadoRetorno::Clase::Hecho:
        return QStringLiteral("hecho");
    case SignificadoRetorno::Clase::Aviso:
        return QStringLiteral("hecho con aviso: ") + significado.texto;
    case SignificadoRetorno::Clase::Rechazado:
        break;
    }
    if (significado.texto.isEmpty())
        return QStringLiteral("rechazado, sin texto en la tabla");
    return QStringLiteral("rechazado: ") + significado.texto;
}

QString lineaDe(const QDateTime &hora, const LlamadaTrazada &llamada)
{
    QString linea =
        QStringLiteral("%1 %2(%3)")
            .arg(sello(hora), llamada.funcion, llamada.argumentos.join(QStringLiteral(", ")));
    QStringList partes;
    if (llamada.codigo)
        partes << QStringLiteral("código %1, %2")
                      .arg(*llamada.codigo)
                      .arg(significadoTrazado(*llamada.codigo));
    if (!llamada.fallo.isEmpty())
        partes << QStringLiteral("no respondió: %1").arg(textoTrazado(llamada.fallo));
    if (!llamada.leido.isEmpty())
        partes << QStringLiteral("leído %1").arg(llamada.leido.join(QStringLiteral(", ")));
    partes << QStringLiteral("%1 ms").arg(llamada.milisegundos);
    return linea + QStringLiteral(": ") + partes.join(QStringLiteral("; "));
}
