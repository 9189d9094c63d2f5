#include "app/Aplicacion.h"

#include <exception>

Aplicacion::Aplicacion(int &argc, char **argv, Mensajes &mensajes)
    : QApplication(argc, argv), mensajes_(mensajes)
{
}

bool Aplicacion::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception &excepcion) {
        muestraExcepcion(QString::fromUtf8(excepcion.what()));
    } catch (...) {
        muestraExcepcion(QStringLiteral("Error inesperado"));
    }
    return false;
}

void Aplicacion::muestraExcepcion(const QString &texto)
{
    mensajes_.muestra(texto, titulo_, Mensajes::Botones::Aceptar, Mensajes::Icono::Error);
}
