/* How the printer's files change, written once above the platform's primitives: a file is read
 * whole, replaced whole through a temporary file and a rename, or appended to whole, so that a
 * crash or a full disk at any moment leaves the old content or the new one, never a mix. */
#ifndef KORV_COMMIT_H
#define KORV_COMMIT_H

#include "platform.h"

#include <stdbool.h>
#include <stddef.h>

enum korv_read_result
{
    KORV_READ_DONE,
    KORV_READ_MISSING,
    KORV_READ_FAILED
};

/* Reads all of folder/name, which must fit in capacity bytes. */
enum korv_read_result korv_read_file(const struct korv_folder *folder, const char *name, char *data,
                                     size_t capacity, size_t *size);

/* Replaces folder/name with data through folder/name.tmp, created anew, synced and renamed over
 * it. The caller holds folder's lock, so a name.tmp found there is a crashed save's: it is
 * removed when it is a regular file of the caller's with one link, else the save fails. */
bool korv_replace_file(const struct korv_folder *folder, const char *name, const char *data,
                       size_t size);

/* The same through a temporary file whose name is this caller's alone (name.PID-N.tmp, created
 * with O_EXCL), for a file that callers with state folders of their own write into one shared
 * folder: they also take its lock, but even one that does not (a library of another version)
 * never touches another's temporary file, and the last rename wins whole. A name already taken
 * is skipped, never removed. */
bool korv_replace_file_alone(const struct korv_folder *folder, const char *name, const char *data,
                             size_t size);

/* Appends data to folder/name (created when missing) whole, or leaves it as it was. */
bool korv_append_file(const struct korv_folder *folder, const char *name, const char *data,
                      size_t size);

#endif
