#pragma once

#include <QString>

// Writes texto into a console of the system's own, in its own characters; false where there is
// none, and the terminal takes UTF-8.
bool escribeEnConsola(const QString &texto);
