#pragma once

#include "printer/Mensajes.h"

#include <QString>

#include <functional>

// Runs the start-up and returns its exit code; an exception thrown there ends in one box saying
// why and exit code 1, rather than in terminate with no word to the operator.
int ejecutaArranque(Mensajes &mensajes, const QString &titulo,
                    const std::function<int()> &arranque);
