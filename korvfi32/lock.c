/* flock is not POSIX, but unlike fcntl locks it also excludes other threads of this process. */
#define _DEFAULT_SOURCE

#include "lock.h"

#include "paths.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

int korv_lock_printer(void)
{
    char folder[KORV_PATH_SIZE];
    if (!korv_state_folder(folder, sizeof folder) || !korv_make_folders(folder))
        return -1;
    /* The folder itself is locked, so that no lock file lies beside the memory. */
    int lock = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0)
        return -1;
    int locked;
    do
        locked = flock(lock, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        close(lock);
        return -1;
    }
    return lock;
}

void korv_unlock_printer(int lock)
{
    close(lock);
}
