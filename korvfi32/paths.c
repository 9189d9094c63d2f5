/*
 * Builds the paths of the settings and state folders from the environment, and creates folders on
 * demand. Path builders report a result that does not fit as false, so a cut-off path must not be
 * used.
 */
#include "paths.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

static bool fits(int written, size_t size)
{
    /* snprintf returns the length it needed, so a value equal to size already means the last
       character was lost. */
    return written >= 0 && (size_t)written < size;
}

static bool xdg_folder(char *folder, size_t size, const char *variable, const char *home_relative)
{
    const char *base = getenv(variable);
    if (base != NULL && base[0] != '\0')
        return fits(snprintf(folder, size, "%s/korvfi32", base), size);
    const char *home = getenv("HOME");
    if (home == NULL || home[0] == '\0')
        return false;
    return fits(snprintf(folder, size, "%s/%s/korvfi32", home, home_relative), size);
}

bool korv_config_folder(char *folder, size_t size)
{
    return xdg_folder(folder, size, "XDG_CONFIG_HOME", ".config");
}

bool korv_state_folder(char *folder, size_t size)
{
    return xdg_folder(folder, size, "XDG_STATE_HOME", ".local/state");
}

bool korv_join_path(char *path, size_t size, const char *folder, const char *name)
{
    return fits(snprintf(path, size, "%s/%s", folder, name), size);
}

bool korv_make_folders(const char *folder)
{
    char partial[KORV_PATH_SIZE];
    size_t length = strlen(folder);
    if (length == 0 || length >= sizeof partial)
        return false;
    memcpy(partial, folder, length + 1);
    /* Starting at 1 skips a leading slash, and running up to length includes the last folder:
       "/a/b" makes "/a", then "/a/b". */
    for (size_t i = 1; i <= length; ++i) {
        if (partial[i] != '/' && partial[i] != '\0')
            continue;
        char kept = partial[i];
        partial[i] = '\0';
        /* 0700 is what the XDG base directory rules ask for folders an application creates. */
        if (mkdir(partial, 0700) != 0 && errno != EEXIST)
            return false;
        partial[i] = kept;
    }
    /* EEXIST is also reported for a plain file, so the final path is checked to be a directory. */
    struct stat info;
    return stat(folder, &info) == 0 && S_ISDIR(info.st_mode);
}
