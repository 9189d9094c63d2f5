#include "commit.h"

#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>

/* Enough for another process's (or thread's) leftover names before giving up. */
#define UNIQUE_NAME_TRIES 100

static bool fits(int written, size_t size)
{
    return written >= 0 && (size_t)written < size;
}

enum korv_read_result korv_read_file(const struct korv_folder *folder, const char *name, char *data,
                                     size_t capacity, size_t *size)
{
    intptr_t file;
    enum korv_open_result opened = korv_open_file(folder, name, KORV_OPEN_READ, &file);
    if (opened != KORV_OPEN_DONE)
        return opened == KORV_OPEN_MISSING ? KORV_READ_MISSING : KORV_READ_FAILED;
    *size = 0;
    bool read = true;
    for (;;) {
        char beyond;
        bool full = *size == capacity;
        size_t count = 0;
        read = korv_read_file_part(file, full ? &beyond : data + *size, full ? 1 : capacity - *size,
                                   &count);
        if (!read || count == 0)
            break;
        /* One byte more than capacity: too big. */
        if (full) {
            read = false;
            break;
        }
        *size += count;
    }
    return korv_close_file(file) && read ? KORV_READ_DONE : KORV_READ_FAILED;
}

/* Writes the new temporary file, syncs it and renames it over name; the temporary file is
 * removed when anything fails, since this call created it. */
static bool commit(const struct korv_folder *folder, intptr_t file, const char *temporary,
                   const char *name, const char *data, size_t size)
{
    bool written = korv_write_file(file, data, size) && korv_sync_file(file);
    if (!korv_close_file(file) || !written || !korv_rename_file(folder, temporary, name)) {
        korv_remove_file(folder, temporary);
        return false;
    }
    korv_sync_folder(folder);
    return true;
}

bool korv_replace_file(const struct korv_folder *folder, const char *name, const char *data,
                       size_t size)
{
    char temporary[KORV_PATH_SIZE];
    if (!fits(snprintf(temporary, sizeof temporary, "%s.tmp", name), sizeof temporary))
        return false;
    intptr_t file;
    enum korv_open_result opened = korv_open_file(folder, temporary, KORV_OPEN_CREATE, &file);
    if (opened == KORV_OPEN_EXISTS && korv_remove_stale_file(folder, temporary))
        opened = korv_open_file(folder, temporary, KORV_OPEN_CREATE, &file);
    return opened == KORV_OPEN_DONE && commit(folder, file, temporary, name, data, size);
}

bool korv_replace_file_alone(const struct korv_folder *folder, const char *name, const char *data,
                             size_t size)
{
    /* The process's number tells processes apart, the counter threads and earlier calls. A
     * name already taken, by a caller that crashed with a number since reused, is skipped,
     * never removed. */
    static atomic_uint counter;
    for (int try = 0; try < UNIQUE_NAME_TRIES; ++try) {
        char temporary[KORV_PATH_SIZE];
        if (!fits(snprintf(temporary, sizeof temporary, "%s.%lu-%u.tmp", name, korv_process_id(),
                           atomic_fetch_add(&counter, 1)),
                  sizeof temporary))
            return false;
        intptr_t file;
        enum korv_open_result opened = korv_open_file(folder, temporary, KORV_OPEN_CREATE, &file);
        if (opened == KORV_OPEN_DONE)
            return commit(folder, file, temporary, name, data, size);
        if (opened != KORV_OPEN_EXISTS)
            return false;
    }
    return false;
}

/* The size the file had is put back, and checked: a cut-back that fails, or leaves another size,
 * is tried once more, since this path promises never to leave part of a report. */
static bool cut_back(intptr_t file, uint64_t old_size)
{
    for (int try = 0; try < 2; ++try) {
        uint64_t size;
        if (korv_truncate_file(file, old_size) && korv_sync_file(file) &&
            korv_file_size(file, &size) && size == old_size)
            return true;
    }
    return false;
}

bool korv_append_file(const struct korv_folder *folder, const char *name, const char *data,
                      size_t size)
{
    intptr_t file;
    if (korv_open_file(folder, name, KORV_OPEN_APPEND, &file) != KORV_OPEN_DONE)
        return false;
    uint64_t old_size;
    bool appended = korv_file_size(file, &old_size);
    if (appended && !(korv_write_file(file, data, size) && korv_sync_file(file))) {
        /* A full disk must not leave part of a report: the file is cut back to what it was.
         * The answer is a failure either way; a cut-back that fails too is all a caller could
         * learn more, and it has nothing better to do than report the failure. */
        cut_back(file, old_size);
        appended = false;
    }
    return korv_close_file(file) && appended;
}
