#pragma once

#include <QString>

// The folder of the program's own state, $XDG_STATE_HOME/fiscalizador on Linux and
// %LOCALAPPDATA%\fiscalizador on Windows; empty when the environment names no base for it.
QString carpetaEstado();
