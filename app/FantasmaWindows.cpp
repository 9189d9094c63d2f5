/*
 * Turns ghosting off for the whole process until it ends.
 */
#include "app/Fantasma.h"

#include <windows.h>

void sinFantasma()
{
    DisableProcessWindowsGhosting();
}
