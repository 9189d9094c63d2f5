#pragma once

#include <QString>

// Where the printer library keeps the settings file the operator edits by hand.
QString rutaConfiguracionKorvfi32();
