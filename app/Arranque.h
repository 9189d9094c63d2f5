#pragma once

#include "printer/Mensajes.h"

#include <QString>

#include <functional>

// The start-up cannot go on: says why on the terminal, for a technician who started the program
// from one, and in one error box with the program's title. Returns the exit code to end with.
[[nodiscard]] int terminaArranque(Mensajes &mensajes, const QString &texto);

// Runs the start-up and returns its exit code; an exception thrown there ends in terminaArranque
// with its reason, rather than in terminate with no word to the operator.
int ejecutaArranque(Mensajes &mensajes, const std::function<int()> &arranque);
