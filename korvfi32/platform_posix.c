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
    int descriptor =
        openat(directory, name, open_flags(mode) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
               PRIVATE_FILE_MODE);
    if (descriptor < 0)
        return errno == ENOENT   ? KORV_OPEN_MISSING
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
 * blocking wait, on a descriptor of its own, while each call waits for it at most
 * KORV_LOCK_WAIT_MS. A process has at most one helper per folder: a call finding one waits on it
 * instead of starting another, so a stopped holder costs one thread and one descriptor however
 * many calls come. The helper hands the lock to a call still waiting, or, with none left, lets
 * it go at once. The library is never unloaded (-z nodelete), so that a helper never returns
 * into unmapped code. */
struct folder_wait
{
    dev_t device;
    ino_t inode;
    pthread_cond_t changed;
    /* Calls waiting on it now. */
    int callers;
    bool helper_waiting;
    /* The helper's descriptor once it holds the lock, until a call takes it; else -1. */
    int locked;
    bool helper_failed;
    struct folder_wait *next;
};

static pthread_mutex_t waits_mutex = PTHREAD_MUTEX_INITIALIZER;
static struct folder_wait *waits;

static struct folder_wait *find_wait(const struct stat *folder)
{
    struct folder_wait *wait = waits;
    while (wait != NULL && (wait->device != folder->st_dev || wait->inode != folder->st_ino))
        wait = wait->next;
    return wait;
}

static struct folder_wait *add_wait(const struct stat *folder)
{
    struct folder_wait *wait = calloc(1, sizeof *wait);
    pthread_condattr_t attributes;
    if (wait == NULL || pthread_condattr_init(&attributes) != 0) {
        free(wait);
        return NULL;
    }
    bool made = pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC) == 0 &&
                pthread_cond_init(&wait->changed, &attributes) == 0;
    pthread_condattr_destroy(&attributes);
    if (!made) {
        free(wait);
        return NULL;
    }
    wait->device = folder->st_dev;
    wait->inode = folder->st_ino;
    wait->locked = -1;
    wait->next = waits;
    waits = wait;
    return wait;
}

static void forget_wait(struct folder_wait *wait)
{
    struct folder_wait **link = &waits;
    while (*link != wait)
        link = &(*link)->next;
    *link = wait->next;
    pthread_cond_destroy(&wait->changed);
    free(wait);
}

/* Under waits_mutex: a lock nobody waits for any more is let go, and a wait with neither calls
 * nor a helper is forgotten. */
static void settle_wait(struct folder_wait *wait)
{
    if (wait->callers > 0)
        return;
    if (wait->locked >= 0)
        close(wait->locked);
    wait->locked = -1;
    if (!wait->helper_waiting)
        forget_wait(wait);
}

struct helper_start
{
    struct folder_wait *wait;
    int descriptor;
};

static void *wait_for_lock(void *argument)
{
    struct helper_start start = *(struct helper_start *)argument;
    free(argument);
    int locked;
    do
        locked = flock(start.descriptor, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    pthread_mutex_lock(&waits_mutex);
    struct folder_wait *wait = start.wait;
    wait->helper_waiting = false;
    if (locked == 0) {
        wait->locked = start.descriptor;
    } else {
        close(start.descriptor);
        wait->helper_failed = true;
    }
    pthread_cond_broadcast(&wait->changed);
    settle_wait(wait);
    pthread_mutex_unlock(&waits_mutex);
    return NULL;
}

/* Under waits_mutex. The helper's descriptor is an open of its own, since a flock belongs to
 * the open and the helper may outlive the call that started it. */
static bool start_helper(struct folder_wait *wait, int folder)
{
    struct helper_start *start = malloc(sizeof *start);
    if (start == NULL)
        return false;
    start->wait = wait;
    start->descriptor = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    pthread_t thread;
    if (start->descriptor >= 0 && pthread_create(&thread, NULL, wait_for_lock, start) == 0) {
        pthread_detach(thread);
        wait->helper_waiting = true;
        wait->helper_failed = false;
        return true;
    }
    if (start->descriptor >= 0)
        close(start->descriptor);
    free(start);
    return false;
}

/* Under waits_mutex, until the lock is handed to this call or the deadline passes; a call that
 * finds no helper waiting (none yet, or the last one handed its lock to another call) starts
 * one. */
static enum korv_lock_result wait_on(struct folder_wait *wait, int folder,
                                     const struct timespec *deadline, int *lock)
{
    wait->callers += 1;
    enum korv_lock_result result = KORV_LOCK_BUSY;
    int waited = 0;
    for (;;) {
        if (wait->locked >= 0) {
            *lock = wait->locked;
            wait->locked = -1;
            result = KORV_LOCK_HELD;
            break;
        }
        if (!wait->helper_waiting && (wait->helper_failed || !start_helper(wait, folder))) {
            result = KORV_LOCK_FAILED;
            break;
        }
        if (waited == ETIMEDOUT)
            break;
        waited = pthread_cond_timedwait(&wait->changed, &waits_mutex, deadline);
    }
    wait->callers -= 1;
    settle_wait(wait);
    return result;
}

static void deadline_after(int milliseconds, struct timespec *deadline)
{
    clock_gettime(CLOCK_MONOTONIC, deadline);
    deadline->tv_sec += milliseconds / 1000;
    deadline->tv_nsec += (long)(milliseconds % 1000) * 1000000;
    if (deadline->tv_nsec >= 1000000000) {
        deadline->tv_sec += 1;
        deadline->tv_nsec -= 1000000000;
    }
}

static enum korv_lock_result wait_for_holder(int folder, int *lock)
{
    struct timespec deadline;
    deadline_after(KORV_LOCK_WAIT_MS, &deadline);
    struct stat identity;
    if (fstat(folder, &identity) != 0)
        return KORV_LOCK_FAILED;
    pthread_mutex_lock(&waits_mutex);
    struct folder_wait *wait = find_wait(&identity);
    if (wait == NULL)
        wait = add_wait(&identity);
    enum korv_lock_result result =
        wait == NULL ? KORV_LOCK_FAILED : wait_on(wait, folder, &deadline, lock);
    pthread_mutex_unlock(&waits_mutex);
    return result;
}

enum korv_lock_result korv_lock_folder(const struct korv_folder *folder, intptr_t *lock)
{
    /* The folder itself is locked, so that no lock file lies beside the memory: through an open
     * of its own, relative to the checked folder and never through its name, since a flock
     * belongs to the open. */
    int folder_descriptor = descriptor_of(folder->handle);
    int descriptor = openat(folder_descriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return KORV_LOCK_FAILED;
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        *lock = descriptor;
        return KORV_LOCK_HELD;
    }
    bool busy = errno == EWOULDBLOCK || errno == EINTR;
    close(descriptor);
    int held = -1;
    enum korv_lock_result result =
        busy ? wait_for_holder(folder_descriptor, &held) : KORV_LOCK_FAILED;
    if (result == KORV_LOCK_HELD)
        *lock = held;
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
