#include "functions.h"

#define KORV_FUNCTION_NAME(name) #name,
static const char *const function_names[KORV_FUNCTION_COUNT] = {
    KORVFI32_FUNCTIONS(KORV_FUNCTION_NAME)};
#undef KORV_FUNCTION_NAME

const char *korv_function_name(enum korv_function function)
{
    return function_names[function];
}
