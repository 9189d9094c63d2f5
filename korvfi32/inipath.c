/* Where the ini is, for a program that lets people edit it: the very file every call reads. */
#include "korvfi32.h"

#include "platform.h"
#include "settings.h"

#include <stdio.h>

int KORVFI32_CALL korvfi32_ini_path(char *path, int size)
{
    if (path == NULL || size <= 0)
        return 0;
    char folder[KORV_PATH_SIZE];
    int written = -1;
    if (korv_config_folder(folder, sizeof folder))
        written =
            snprintf(path, (size_t)size, "%s%c%s", folder, korv_path_separator, KORV_SETTINGS_FILE);
    if (written >= 0 && written < size)
        return 1;
    /* Never a path cut short, which would name another file. */
    path[0] = '\0';
    return 0;
}
