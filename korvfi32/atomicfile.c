/*
 * Writes the data whole to a temporary file beside the target, syncs it, and only then renames it
 * over the target. The folder is synced last, because the rename is a change to the folder. A
 * failure up to the rename removes the temporary file and leaves the target alone.
 */
#include "atomicfile.h"

#include "paths.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

static bool write_all(int descriptor, const char *data, size_t size)
{
    while (size > 0) {
        ssize_t written = write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        /* A short write goes on from the first byte not yet taken; zero counts as failure, or the
           loop might never end. */
        if (written <= 0)
            return false;
        data += written;
        size -= (size_t)written;
    }
    return true;
}

static bool write_durably(const char *path, const char *data, size_t size)
{
    int descriptor = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    bool written = write_all(descriptor, data, size) && fsync(descriptor) == 0;
    /* Closes even after a failed write, and a failed close makes the whole write fail. */
    return close(descriptor) == 0 && written;
}

/* Makes the rename itself durable; the new file is complete either way, so failures are moot. */
static void sync_folder(const char *folder)
{
    int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}

bool korv_write_atomically(const char *folder, const char *name, const char *data, size_t size)
{
    char path[KORV_PATH_SIZE];
    char temporary[KORV_PATH_SIZE];
    if (!korv_join_path(path, sizeof path, folder, name))
        return false;
    int length = snprintf(temporary, sizeof temporary, "%s.tmp", path);
    if (length < 0 || (size_t)length >= sizeof temporary)
        return false;
    if (!write_durably(temporary, data, size) || rename(temporary, path) != 0) {
        unlink(temporary);
        return false;
    }
    sync_folder(folder);
    return true;
}
