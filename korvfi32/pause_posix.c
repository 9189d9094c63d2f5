#include "pause.h"

#include <errno.h>
#include <time.h>

void korv_pause(int milliseconds)
{
    struct timespec left = {milliseconds / 1000, (long)(milliseconds % 1000) * 1000000L};
    /* A signal ends the sleep early and leaves the rest in left. */
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
