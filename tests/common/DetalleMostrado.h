#pragma once

#include "app/Estilo.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>

#include <functional>

// The detail's lines as the box lays them out, and whether each shows whole: no wider than its
// label, the label inside the box, and the box on the screen.
struct DetalleMostrado
{
    QStringList lineas;
    bool entero = false;
    QString porque;
};

inline std::function<void(QMessageBox &)> miraDetalle(DetalleMostrado &mostrado)
{
    return [&mostrado](QMessageBox &caja) {
        QLabel *etiqueta = nullptr;
        for (QLabel *una : caja.findChildren<QLabel *>()) {
            if (una->text() == caja.informativeText())
                etiqueta = una;
        }
        QTextDocument documento;
        documento.setHtml(etiqueta->text());
        mostrado.lineas = documento.toPlainText().split(u'\n');
        const QFontMetrics medidas(letraFija());
        int mayor = 0;
        for (const QString &linea : mostrado.lineas)
            mayor = qMax(mayor, medidas.horizontalAdvance(linea));
        const QRect enCaja(etiqueta->mapTo(&caja, QPoint()), etiqueta->size());
        const QRect pantalla = caja.screen()->availableGeometry();
        mostrado.entero = mayor <= etiqueta->contentsRect().width() &&
                          caja.rect().contains(enCaja) && caja.width() <= pantalla.width();
        mostrado.porque =
            QStringLiteral("línea de %1 en %2; etiqueta hasta %3 de %4; caja %4 de %5")
                .arg(mayor)
                .arg(etiqueta->contentsRect().width())
                .arg(enCaja.right())
                .arg(caja.width())
                .arg(pantalla.width());
    };
}
