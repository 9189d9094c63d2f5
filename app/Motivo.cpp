/*
 * Rethrows the held exception to sort it by type; bad_alloc is caught first because the
 * std::exception handler would take it too.
 */
#include "app/Motivo.h"

#include <new>

QString motivoDe(const std::exception_ptr &excepcion)
{
    try {
        std::rethrow_exception(excepcion);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("no hay memoria suficiente");
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("error desconocido");
    }
}
