#pragma once

// Windows puts a "(No responde)" ghost over a window that has read no message for 5 s and
// offers to end the program: a single slow call to the printer must never be cut that way.
void sinFantasma();
