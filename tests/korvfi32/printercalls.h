#ifndef PRINTERCALLS_H
#define PRINTERCALLS_H

#include <QByteArray>
#include <QList>
#include <QMetaType>

#include <functional>

// One library call with its arguments bound, for tables of cases.
using PrinterCall = std::function<int()>;
Q_DECLARE_METATYPE(PrinterCall)

// An entry point called with valid arguments; its output buffers point into answers, which
// must hold answersSize bytes.
struct NamedCall
{
    const char *name;
    std::function<int(char *answers)> call;
};

namespace PrinterCalls {

constexpr qsizetype answersSize = 256;

// All twelve functions, in the order of KORVFI32_FUNCTIONS.
const QList<NamedCall> &everyFunction();

// Programs clock, receipts, currency, rates, Z report and header, leaving the printer
// unfiscalized; true when every call returned 1.
bool programEverythingButIdentity();

} // namespace PrinterCalls

#endif
