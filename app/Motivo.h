#pragma once

#include <QString>

#include <exception>

// Why the exception was thrown, in Spanish, to be shown to the operator: its own text, or the
// program's words where the C++ library's would be English or there is none.
QString motivoDe(const std::exception_ptr &excepcion);
