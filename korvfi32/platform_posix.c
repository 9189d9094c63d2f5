/* POSIX: the files live in the XDG folders. Each "korvfi32" folder is opened once per call and
 * every file is reached relative to it (openat, renameat, unlinkat, fstatat); the printer is
 * held by flock on the state folder. flock is not POSIX, but unlike fcntl locks it also excludes
 * other threads of this process, and it locks a folder opened for reading only. */
#define _DEFAULT_SOURCE

#include "platform.h"

#include "folderwalk.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#define PRIVATE_FILE_MODE 0600
/* What the XDG base directory rules ask for folders an application creates. */
#define PRIVATE_FOLDER_MODE 0700

const char korv_text_file_start[] = "";
const char korv_path_separator = '/';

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

/* The umask may take the owner's own bits away; the mode is set whatever it is. What the name
 * leads to is checked afterwards, on the opened folder. */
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

static int descriptor_of(intptr_t handle)
{
    return (int)handle;
}

bool korv_open_folder(const char *path, struct korv_folder *folder)
{
    folder->handle = -1;
    if (!fits(snprintf(folder->path, sizeof folder->path, "%s", path), sizeof folder->path) ||
        !korv_walk_folders(path, 1, is_separator, make_folder))
        return false;
    int descriptor = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    if (descriptor < 0)
        return false;
    if (fstat(descriptor, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        close(descriptor);
        return false;
    }
    folder->handle = descriptor;
    return true;
}

void korv_close_folder(struct korv_folder *folder)
{
    if (folder->handle >= 0)
        close(descriptor_of(folder->handle));
    folder->handle = -1;
}

bool korv_same_folder(const struct korv_folder *one, const struct korv_folder *other)
{
    struct stat first;
    struct stat second;
    return fstat(descriptor_of(one->handle), &first) == 0 &&
           fstat(descriptor_of(other->handle), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

static int open_flags(enum korv_open_mode mode)
{
    switch (mode) {
    case KORV_OPEN_READ:
        return O_RDONLY;
    case KORV_OPEN_APPEND:
        return O_WRONLY | O_APPEND | O_CREAT;
    case KORV_OPEN_CREATE:
        return O_WRONLY | O_CREAT | O_EXCL;
    }
    return O_RDONLY;
}

/* O_NOFOLLOW refuses a symbolic link, O_NONBLOCK keeps a FIFO from waiting for its other end;
 * a hard link is only seen in the link count, checked before anything is written. */
enum korv_open_result korv_open_file(const struct korv_folder *folder, const char *name,
                                     enum korv_open_mode mode, intptr_t *file)
{
    int directory = descriptor_of(folder->handle);
    int descriptor = openat(directory, name,
                            open_flags(mode) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                            PRIVATE_FILE_MODE);
    if (descriptor < 0)
        return errno == ENOENT ? KORV_OPEN_MISSING
               : errno == EEXIST ? KORV_OPEN_EXISTS
                                 : KORV_OPEN_FAILED;
    struct stat info;
    bool usable = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
    if (usable && mode != KORV_OPEN_READ && (info.st_mode & 07777) != PRIVATE_FILE_MODE)
        usable = fchmod(descriptor, PRIVATE_FILE_MODE) == 0;
    if (!usable) {
        close(descriptor);
        if (mode == KORV_OPEN_CREATE)
            unlinkat(directory, name, 0);
        return KORV_OPEN_FAILED;
    }
    *file = descriptor;
    return KORV_OPEN_DONE;
}

bool korv_read_file_part(intptr_t file, char *data, size_t size, size_t *count)
{
    for (;;) {
        ssize_t read_now = read(descriptor_of(file), data, size);
        if (read_now < 0 && errno == EINTR)
            continue;
        *count = read_now > 0 ? (size_t)read_now : 0;
        return read_now >= 0;
    }
}

bool korv_write_file(intptr_t file, const char *data, size_t size)
{
    while (size > 0) {
        ssize_t written = write(descriptor_of(file), data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= (size_t)written;
    }
    return true;
}

bool korv_sync_file(intptr_t file)
{
    return fsync(descriptor_of(file)) == 0;
}

bool korv_file_size(intptr_t file, uint64_t *size)
{
    struct stat info;
    if (fstat(descriptor_of(file), &info) != 0 || info.st_size < 0)
        return false;
    *size = (uint64_t)info.st_size;
    return true;
}

bool korv_truncate_file(intptr_t file, uint64_t size)
{
    int result;
    do
        result = ftruncate(descriptor_of(file), (off_t)size);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool korv_close_file(intptr_t file)
{
    return close(descriptor_of(file)) == 0;
}

bool korv_rename_file(const struct korv_folder *folder, const char *from, const char *to)
{
    int directory = descriptor_of(folder->handle);
    return renameat(directory, from, directory, to) == 0;
}

void korv_remove_file(const struct korv_folder *folder, const char *name)
{
    unlinkat(descriptor_of(folder->handle), name, 0);
}

bool korv_remove_stale_file(const struct korv_folder *folder, const char *name)
{
    int directory = descriptor_of(folder->handle);
    struct stat info;
    return fstatat(directory, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == geteuid() && info.st_nlink == 1 && unlinkat(directory, name, 0) == 0;
}

void korv_sync_folder(const struct korv_folder *folder)
{
    fsync(descriptor_of(folder->handle));
}

unsigned long korv_process_id(void)
{
    return (unsigned long)getpid();
}

/* The wait for a busy printer. A blocking flock is fair: the kernel wakes its waiters the moment
 * the holder lets go, where a poll with LOCK_NB sleeps through the releases and loses every time
 * to a busy neighbour (a false "printer hung"). But a blocking flock can only be bounded in time
 * by a signal, which a library must not take from its program. So a helper thread makes the
 * blocking wait, on a descriptor of its own, while the call waits for it at most
 * KORV_LOCK_WAIT_MS. A helper given up on (a holder stopped or hung) stays blocked until the
 * holder lets go, then takes the lock and lets it go at once; the library is never unloaded
 * (-z nodelete), so that such a helper never returns into unmapped code. */
struct waiter
{
    pthread_mutex_t mutex;
    pthread_cond_t done;
    int descriptor;
    /* 0 while waiting, 1 once locked, -1 when flock failed. */
    int result;
    bool abandoned;
};

static void free_waiter(struct waiter *waiter)
{
    pthread_cond_destroy(&waiter->done);
    pthread_mutex_destroy(&waiter->mutex);
    free(waiter);
}

static void *wait_for_lock(void *argument)
{
    struct waiter *waiter = argument;
    int locked;
    do
        locked = flock(waiter->descriptor, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    pthread_mutex_lock(&waiter->mutex);
    waiter->result = locked == 0 ? 1 : -1;
    bool abandoned = waiter->abandoned;
    pthread_cond_signal(&waiter->done);
    pthread_mutex_unlock(&waiter->mutex);
    if (abandoned) {
        close(waiter->descriptor);
        free_waiter(waiter);
    }
    return NULL;
}

static bool start_waiter(struct waiter *waiter, pthread_t *thread)
{
    pthread_condattr_t attributes;
    if (pthread_condattr_init(&attributes) != 0)
        return false;
    bool made = pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC) == 0 &&
                pthread_cond_init(&waiter->done, &attributes) == 0;
    pthread_condattr_destroy(&attributes);
    if (!made)
        return false;
    if (pthread_mutex_init(&waiter->mutex, NULL) != 0) {
        pthread_cond_destroy(&waiter->done);
        return false;
    }
    if (pthread_create(thread, NULL, wait_for_lock, waiter) != 0) {
        pthread_mutex_destroy(&waiter->mutex);
        pthread_cond_destroy(&waiter->done);
        return false;
    }
    return true;
}

static enum korv_lock_result wait_for_holder(int descriptor)
{
    struct waiter *waiter = calloc(1, sizeof *waiter);
    pthread_t thread;
    if (waiter == NULL)
        return KORV_LOCK_FAILED;
    waiter->descriptor = descriptor;
    if (!start_waiter(waiter, &thread)) {
        free(waiter);
        return KORV_LOCK_FAILED;
    }
    struct timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += KORV_LOCK_WAIT_MS / 1000;
    deadline.tv_nsec += (long)(KORV_LOCK_WAIT_MS % 1000) * 1000000;
    if (deadline.tv_nsec >= 1000000000) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000;
    }
    pthread_mutex_lock(&waiter->mutex);
    int waited = 0;
    while (waiter->result == 0 && waited != ETIMEDOUT)
        waited = pthread_cond_timedwait(&waiter->done, &waiter->mutex, &deadline);
    int result = waiter->result;
    waiter->abandoned = result == 0;
    pthread_mutex_unlock(&waiter->mutex);
    if (result == 0) {
        /* The helper owns the descriptor and the waiter from now on. */
        pthread_detach(thread);
        return KORV_LOCK_BUSY;
    }
    pthread_join(thread, NULL);
    free_waiter(waiter);
    return result == 1 ? KORV_LOCK_HELD : KORV_LOCK_FAILED;
}

enum korv_lock_result korv_lock_folder(const struct korv_folder *folder, intptr_t *lock)
{
    /* The folder itself is locked, so that no lock file lies beside the memory: through an open
     * of its own, relative to the checked folder and never through its name, since a flock
     * belongs to the open, and a helper given up on must be able to close it alone. */
    int descriptor =
        openat(descriptor_of(folder->handle), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return KORV_LOCK_FAILED;
    enum korv_lock_result result;
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        result = KORV_LOCK_HELD;
    else if (errno == EWOULDBLOCK || errno == EINTR)
        result = wait_for_holder(descriptor);
    else
        result = KORV_LOCK_FAILED;
    if (result == KORV_LOCK_HELD)
        *lock = descriptor;
    else if (result == KORV_LOCK_FAILED)
        close(descriptor);
    return result;
}

void korv_unlock_folder(intptr_t lock)
{
    close(descriptor_of(lock));
}

bool korv_local_time(time_t instant, struct tm *local)
{
    return localtime_r(&instant, local) != NULL;
}
