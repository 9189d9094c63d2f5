/* One index per entry point, in the order of KORVFI32_FUNCTIONS, so that per-function settings
 * can be kept in arrays. */
#ifndef KORV_FUNCTIONS_H
#define KORV_FUNCTIONS_H

#include "korvfi32.h"

#define KORV_FUNCTION_INDEX(name) KORV_##name,
enum korv_function
{
    KORVFI32_FUNCTIONS(KORV_FUNCTION_INDEX) KORV_FUNCTION_COUNT
};
#undef KORV_FUNCTION_INDEX

/* The exported name of a function, e.g. "Korvelan_FI_RUCDV". */
const char *korv_function_name(enum korv_function function);

/* The index of the function named name, or -1. */
int korv_find_function(const char *name);

#endif
