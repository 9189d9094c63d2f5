/*
 * Cuts a copy of the path at each separator in turn and passes it to make_one: "/a/b" with skip 1
 * gives "/a", then "/a/b".
 */
#include "folderwalk.h"

#include "platform.h"

#include <string.h>

bool korv_walk_folders(const char *path, size_t skip, bool (*is_separator)(char),
                       bool (*make_one)(const char *folder))
{
    char partial[KORV_PATH_SIZE];
    size_t length = strlen(path);
    if (length == 0 || length >= sizeof partial)
        return false;
    memcpy(partial, path, length + 1);
    /* Runs up to the terminator itself, so that the whole path is made too. */
    for (size_t i = skip; i <= length; ++i) {
        if (!is_separator(partial[i]) && partial[i] != '\0')
            continue;
        partial[i] = '\0';
        if (!make_one(partial))
            return false;
        partial[i] = path[i];
    }
    return true;
}
