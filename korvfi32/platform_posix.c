/* flock is not POSIX, but unlike fcntl locks it also excludes other threads of this process. */
#define _DEFAULT_SOURCE

#include "platform.h"

#include "folderwalk.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#define PRIVATE_FILE_MODE 0600
/* What the XDG base directory rules ask for folders an application creates. */
#define PRIVATE_FOLDER_MODE 0700
#define LOCK_POLL_MAX_MS 20

static bool fits(int written, size_t size)
{
    return written >= 0 && (size_t)written < size;
}

/* The XDG rules: a relative base folder is invalid and must be ignored. */
static bool xdg_folder(char *folder, size_t size, const char *variable, const char *home_relative)
{
    const char *base = getenv(variable);
    if (base != NULL && base[0] == '/')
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

/* The umask may take the owner's own bits away; the mode is set whatever it is. */
static bool make_folder(const char *folder)
{
    if (mkdir(folder, PRIVATE_FOLDER_MODE) == 0)
        return chmod(folder, PRIVATE_FOLDER_MODE) == 0;
    return errno == EEXIST;
}

static bool is_separator(char character)
{
    return character == '/';
}

bool korv_make_private_folder(const char *folder)
{
    if (!korv_walk_folders(folder, 1, is_separator, make_folder))
        return false;
    struct stat info;
    return lstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

/* O_NONBLOCK: opening a FIFO would otherwise wait for its other end. */
static int open_regular(const char *path, int flags)
{
    int descriptor = open(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, PRIVATE_FILE_MODE);
    struct stat info;
    if (descriptor >= 0 && (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))) {
        close(descriptor);
        errno = EINVAL;
        return -1;
    }
    return descriptor;
}

static bool read_all(int descriptor, char *data, size_t capacity, size_t *size)
{
    *size = 0;
    for (;;) {
        char beyond;
        bool full = *size == capacity;
        ssize_t count =
            full ? read(descriptor, &beyond, 1) : read(descriptor, data + *size, capacity - *size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0 || full)
            return count == 0;
        *size += (size_t)count;
    }
}

enum korv_read_result korv_read_file(const char *path, char *data, size_t capacity, size_t *size)
{
    int descriptor = open_regular(path, O_RDONLY);
    if (descriptor < 0)
        return errno == ENOENT ? KORV_READ_MISSING : KORV_READ_FAILED;
    bool read = read_all(descriptor, data, capacity, size);
    close(descriptor);
    return read ? KORV_READ_DONE : KORV_READ_FAILED;
}

static bool write_all(int descriptor, const char *data, size_t size)
{
    while (size > 0) {
        ssize_t written = write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= (size_t)written;
    }
    return true;
}

/* A crashed save leaves its temporary file behind; anything else in its place is not ours. */
static bool remove_stale(const char *path)
{
    struct stat info;
    return lstat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
           unlink(path) == 0;
}

static int create_private(const char *path)
{
    int flags = O_WRONLY | O_CREAT | O_EXCL;
    int descriptor = open_regular(path, flags);
    if (descriptor < 0 && errno == EEXIST && remove_stale(path))
        descriptor = open_regular(path, flags);
    if (descriptor >= 0 && fchmod(descriptor, PRIVATE_FILE_MODE) != 0) {
        close(descriptor);
        unlink(path);
        return -1;
    }
    return descriptor;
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

bool korv_replace_file(const char *folder, const char *name, const char *data, size_t size)
{
    char path[KORV_PATH_SIZE];
    char temporary[KORV_PATH_SIZE];
    if (!korv_join_path(path, sizeof path, folder, name) ||
        !fits(snprintf(temporary, sizeof temporary, "%s.tmp", path), sizeof temporary))
        return false;
    int descriptor = create_private(temporary);
    if (descriptor < 0)
        return false;
    bool written = write_all(descriptor, data, size) && fsync(descriptor) == 0;
    if (close(descriptor) != 0 || !written || rename(temporary, path) != 0) {
        unlink(temporary);
        return false;
    }
    sync_folder(folder);
    return true;
}

bool korv_append_file(const char *path, const char *data, size_t size)
{
    int descriptor = open_regular(path, O_WRONLY | O_APPEND | O_CREAT);
    if (descriptor < 0)
        return false;
    struct stat info;
    bool appended = fstat(descriptor, &info) == 0 && ((info.st_mode & 07777) == PRIVATE_FILE_MODE ||
                                                      fchmod(descriptor, PRIVATE_FILE_MODE) == 0);
    if (appended && !(write_all(descriptor, data, size) && fsync(descriptor) == 0)) {
        /* A full disk must not leave part of a report: the file is cut back to what it was. */
        ftruncate(descriptor, info.st_size);
        appended = false;
    }
    return close(descriptor) == 0 && appended;
}

static long long milliseconds_now(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static void sleep_milliseconds(long long milliseconds)
{
    struct timespec pause = {(time_t)(milliseconds / 1000), (long)(milliseconds % 1000) * 1000000};
    nanosleep(&pause, NULL);
}

/* Polled rather than waited on, since a holder that is stopped would block a wait for ever. */
static enum korv_lock_result take_lock(int descriptor)
{
    long long deadline = milliseconds_now() + KORV_LOCK_WAIT_MS;
    for (long long pause = 1;;
         pause = pause * 2 < LOCK_POLL_MAX_MS ? pause * 2 : LOCK_POLL_MAX_MS) {
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return KORV_LOCK_HELD;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return KORV_LOCK_FAILED;
        if (milliseconds_now() >= deadline)
            return KORV_LOCK_BUSY;
        sleep_milliseconds(pause);
    }
}

enum korv_lock_result korv_lock_folder(const char *folder, intptr_t *lock)
{
    /* The folder itself is locked, so that no lock file lies beside the memory. */
    int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return KORV_LOCK_FAILED;
    enum korv_lock_result result = take_lock(descriptor);
    if (result == KORV_LOCK_HELD)
        *lock = descriptor;
    else
        close(descriptor);
    return result;
}

void korv_unlock_folder(intptr_t lock)
{
    close((int)lock);
}

bool korv_local_time(time_t instant, struct tm *local)
{
    return localtime_r(&instant, local) != NULL;
}
