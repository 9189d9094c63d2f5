/*
 * Wraps Qt's delivery of events in a catch-all, since Qt's event loop does not support exceptions
 * passing through it; the reason goes to the operator in a box.
 */
#include "app/Aplicacion.h"

#include "app/Motivo.h"

#include <exception>

Aplicacion::Aplicacion(int &argc, char **argv, Mensajes &mensajes)
    : QApplication(argc, argv), mensajes_(mensajes)
{
}

QString Aplicacion::titulo()
{
    return QStringLiteral("Fiscalizador de impresoras Korvelan");
}

bool Aplicacion::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        QString motivo = motivoDe(std::current_exception());
        // Shown alone, it starts as a sentence does.
        if (!motivo.isEmpty())
            motivo[0] = motivo[0].toUpper();
        mensajes_.muestra(motivo, titulo(), Mensajes::Botones::Aceptar, Mensajes::Icono::Error);
    }
    // An event whose handler threw counts as not handled.
    return false;
}
