/*
 * Builds the name table from the same list as the enum, so that an index and its name convert both
 * ways.
 */
#include "functions.h"

#include <string.h>

#define KORV_FUNCTION_NAME(name) #name,
static const char *const function_names[KORV_FUNCTION_COUNT] = {
    KORVFI32_FUNCTIONS(KORV_FUNCTION_NAME)};
#undef KORV_FUNCTION_NAME

const char *korv_function_name(enum korv_function function)
{
    /* Not range-checked: the index must be below KORV_FUNCTION_COUNT. */
    return function_names[function];
}

int korv_find_function(const char *name)
{
    for (int i = 0; i < KORV_FUNCTION_COUNT; ++i) {
        if (strcmp(function_names[i], name) == 0)
            return i;
    }
    return -1;
}
