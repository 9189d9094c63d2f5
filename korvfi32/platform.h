/* What differs between operating systems, kept to the few operations the printer's files need.
 * Every file is reached by its own name only: a link, a FIFO, a device or a folder in its place
 * is refused, never followed or waited on, and every file the library creates is the caller's
 * alone (0600, in folders of 0700). */
#ifndef KORV_PLATFORM_H
#define KORV_PLATFORM_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <time.h>

#define KORV_PATH_SIZE 4096
/* How long a call waits for another one holding the printer before it gives up. */
#define KORV_LOCK_WAIT_MS 2000

/* The folder "korvfi32" holding the settings, and the one holding the fiscal memory and the
 * paper. False when the environment names none. */
bool korv_config_folder(char *folder, size_t size);
bool korv_state_folder(char *folder, size_t size);

/* folder, a separator and name; false when it does not fit. */
bool korv_join_path(char *path, size_t size, const char *folder, const char *name);

/* Creates folder and its missing parents for the caller alone; true when it ends a folder that
 * the caller owns and nobody else may write into. */
bool korv_make_private_folder(const char *folder);

enum korv_read_result
{
    KORV_READ_DONE,
    KORV_READ_MISSING,
    KORV_READ_FAILED
};

/* Reads all of the regular file path, which must fit in capacity bytes. */
enum korv_read_result korv_read_file(const char *path, char *data, size_t capacity, size_t *size);

/* Replaces folder/name with data through folder/name.tmp, created anew, synced and renamed over
 * it, so that a crash at any moment leaves either the old or the new file. A stale temporary
 * file is removed only when it is a regular file of the caller's. */
bool korv_replace_file(const char *folder, const char *name, const char *data, size_t size);

/* Appends data to the regular file path (created when missing) whole, or leaves it as it was. */
bool korv_append_file(const char *path, const char *data, size_t size);

enum korv_lock_result
{
    KORV_LOCK_HELD,
    KORV_LOCK_BUSY,
    KORV_LOCK_FAILED
};

/* Holds the printer kept in the state folder for the length of one call, excluding other
 * processes and threads, waiting at most KORV_LOCK_WAIT_MS for another holder; a process that
 * dies lets go of it. */
enum korv_lock_result korv_lock_folder(const char *folder, intptr_t *lock);
void korv_unlock_folder(intptr_t lock);

/* Local calendar time of instant. */
bool korv_local_time(time_t instant, struct tm *local);

#endif
