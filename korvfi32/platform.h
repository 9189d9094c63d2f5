/* What differs between operating systems: the primitives the printer's files need, kept thin.
 * The commit logic above them (atomic replace, append-then-cut-back) is written once, in
 * commit.c.
 *
 * Every call opens each "korvfi32" folder once, checks it on that handle (a real folder, the
 * caller's, nobody else may write into it), and reaches its files relative to that handle
 * only, so that swapping the folder's name afterwards changes nothing for the call under way.
 * A file is reached by its own name only: a link (symbolic or hard), a FIFO, a device or a
 * folder in its place is refused, never followed or waited on, and every file the library
 * creates is the caller's alone (0600, in folders of 0700). */
#ifndef KORV_PLATFORM_H
#define KORV_PLATFORM_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <time.h>

#define KORV_PATH_SIZE 4096
/* How long a call waits for another one holding the printer before it gives up. */
#define KORV_LOCK_WAIT_MS 2000

/* What opens a text file the library writes for people: a UTF-8 byte order mark on Windows,
 * so that every Notepad shows its accents right; nothing elsewhere. */
extern const char korv_text_file_start[];

/* Between a folder and a file name in a path the library gives out, as the system writes it. */
extern const char korv_path_separator;

/* The path of the folder "korvfi32" holding the settings, and of the one holding the fiscal
 * memory and the paper. False when the environment names none. */
bool korv_config_folder(char *folder, size_t size);
bool korv_state_folder(char *folder, size_t size);

/* A "korvfi32" folder opened once for one call. */
struct korv_folder
{
    /* -1 when none is open, on either system (INVALID_HANDLE_VALUE on Windows). */
    intptr_t handle;
    /* As spelled; only Windows, which has no call relative to a folder handle, uses it, while
     * the handle keeps the folder from being renamed or removed. */
    char path[KORV_PATH_SIZE];
};

/* Creates path and its missing parents for the caller alone, then opens it; true when it is a
 * real folder (not a link to one) that the caller owns and nobody else may write into, as seen
 * on the opened handle. */
bool korv_open_folder(const char *path, struct korv_folder *folder);
void korv_close_folder(struct korv_folder *folder);
/* True when both are one folder, however they were spelled. */
bool korv_same_folder(const struct korv_folder *one, const struct korv_folder *other);

enum korv_open_mode
{
    /* An existing file, for reading. */
    KORV_OPEN_READ,
    /* For appending, created when missing; made the caller's alone (0600). */
    KORV_OPEN_APPEND,
    /* A new file that must not exist yet (O_EXCL, CREATE_NEW), the caller's alone. */
    KORV_OPEN_CREATE
};

enum korv_open_result
{
    KORV_OPEN_DONE,
    KORV_OPEN_MISSING,
    KORV_OPEN_EXISTS,
    /* Not a regular file with one link, or any other failure. */
    KORV_OPEN_FAILED
};

/* Opens folder/name. Refused before anything is read or written: anything but a regular file,
 * and a file with more than one link (a hard link would make another file the printer's). */
enum korv_open_result korv_open_file(const struct korv_folder *folder, const char *name,
                                     enum korv_open_mode mode, intptr_t *file);
/* Reads at most size bytes; *count 0 at the end of the file. */
bool korv_read_file_part(intptr_t file, char *data, size_t size, size_t *count);
/* Writes all of data at the file's position (its end, for an appended file). */
bool korv_write_file(intptr_t file, const char *data, size_t size);
/* Waits until what was written is on the disk. */
bool korv_sync_file(intptr_t file);
bool korv_file_size(intptr_t file, uint64_t *size);
/* Cuts the file back to size bytes. */
bool korv_truncate_file(intptr_t file, uint64_t size);
bool korv_close_file(intptr_t file);

/* Renames folder/from over folder/to atomically. */
bool korv_rename_file(const struct korv_folder *folder, const char *from, const char *to);
/* Removes folder/name, which this call created. */
void korv_remove_file(const struct korv_folder *folder, const char *name);
/* Removes folder/name when it is a regular file of the caller's with one link, as a crashed
 * save leaves it; false when it is anything else. */
bool korv_remove_stale_file(const struct korv_folder *folder, const char *name);
/* Makes a rename in folder durable; the files are complete either way, so failures are moot. */
void korv_sync_folder(const struct korv_folder *folder);

/* A number no other process running now has. */
unsigned long korv_process_id(void);

enum korv_lock_result
{
    KORV_LOCK_HELD,
    KORV_LOCK_BUSY,
    KORV_LOCK_FAILED
};

/* Holds folder for the length of one call, excluding other processes and threads, waiting at
 * most KORV_LOCK_WAIT_MS for another holder; a process that dies lets go of it. The lock
 * belongs to the folder, not to its path: every spelling of it takes the same lock. */
enum korv_lock_result korv_lock_folder(const struct korv_folder *folder, intptr_t *lock);
void korv_unlock_folder(intptr_t lock);

/* Local calendar time of instant. */
bool korv_local_time(time_t instant, struct tm *local);

#endif
