/*
 * Blocks the calling thread through the Win32 Sleep function.
 */
#include "pause.h"

#include <windows.h>

void korv_pause(int milliseconds)
{
    Sleep((DWORD)milliseconds);
}
