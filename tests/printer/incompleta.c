/* A printer library with only two of the twelve functions, to see the binding name the rest. */
#include "korvfi32/korvfi32.h"

KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_CGC_IE(char *cgc, char *ie)
{
    (void)cgc;
    (void)ie;
    return 1;
}

KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_LecturaX(void)
{
    return 1;
}
