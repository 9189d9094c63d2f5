#include "app/Fantasma.h"

// No such switch here: the window answers a window manager's pings between calls.
void sinFantasma() {}
