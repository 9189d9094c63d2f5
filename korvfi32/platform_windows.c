/* Windows: the files live under %LOCALAPPDATA%\korvfi32, both settings and state. The folder is
 * opened once per call without FILE_SHARE_DELETE, so that nobody can rename, swap or remove it
 * while the call holds it (Win32 has no call relative to a folder handle; this makes its path
 * as good as one). Files are opened by the Win32 API (binary, never through a reparse point
 * such as a symbolic link or a junction), and the printer is held by a mutex named after the
 * folder's identity, which Windows hands on when its holder dies. */
#include "platform.h"

#include "folderwalk.h"

#include <aclapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* 32-bit MinGW's time_t is 32 bits unless asked otherwise; the printer's clock reaches 2099. */
_Static_assert(sizeof(time_t) == 8, "time_t must be 64 bits");

#define NOT_OURS (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)

const char korv_text_file_start[] = "\xEF\xBB\xBF";
const char korv_path_separator = '\\';

static bool fits(int written, size_t size)
{
    return written >= 0 && (size_t)written < size;
}

/* "C:\...": a relative folder would give each working folder a fiscal memory of its own. */
static bool is_on_a_drive(const char *path)
{
    return ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
           path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

static bool local_folder(char *folder, size_t size)
{
    const char *base = getenv("LOCALAPPDATA");
    return base != NULL && is_on_a_drive(base) &&
           fits(snprintf(folder, size, "%s\\korvfi32", base), size);
}

bool korv_config_folder(char *folder, size_t size)
{
    return local_folder(folder, size);
}

bool korv_state_folder(char *folder, size_t size)
{
    return local_folder(folder, size);
}

static bool is_separator(char character)
{
    return character == '\\' || character == '/';
}

static bool make_folder(const char *folder)
{
    return CreateDirectoryA(folder, NULL) || GetLastError() == ERROR_ALREADY_EXISTS ||
           GetLastError() == ERROR_ACCESS_DENIED;
}

static HANDLE handle_of(intptr_t handle)
{
    return (HANDLE)handle;
}

/* The caller's token's user, or its default owner for what it creates (Administrators, for an
 * elevated administrator under the usual policy). */
static bool is_callers(PSID owner)
{
    HANDLE token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    union {
        TOKEN_USER user;
        TOKEN_OWNER owner;
        char bytes[512];
    } information;
    DWORD size = 0;
    bool callers =
        (GetTokenInformation(token, TokenUser, &information, sizeof information, &size) &&
         EqualSid(owner, information.user.User.Sid)) ||
        (GetTokenInformation(token, TokenOwner, &information, sizeof information, &size) &&
         EqualSid(owner, information.owner.Owner));
    CloseHandle(token);
    return callers;
}

/* The owner in the folder's access list, where Windows gives one: a FAT drive keeps none. */
static bool owned_by_caller(HANDLE folder)
{
    PSID owner = NULL;
    PSECURITY_DESCRIPTOR descriptor = NULL;
    if (GetSecurityInfo(folder, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, NULL, NULL,
                        NULL, &descriptor) != ERROR_SUCCESS)
        return true;
    bool owned = owner == NULL || is_callers(owner);
    LocalFree(descriptor);
    return owned;
}

bool korv_open_folder(const char *path, struct korv_folder *folder)
{
    folder->handle = (intptr_t)INVALID_HANDLE_VALUE;
    /* The drive is not made: the first folder follows "C:\". */
    if (!fits(snprintf(folder->path, sizeof folder->path, "%s", path), sizeof folder->path) ||
        !korv_walk_folders(path, 3, is_separator, make_folder))
        return false;
    /* Listing access makes the sharing count: without FILE_SHARE_DELETE, an open for renaming
     * or removing the folder fails while this handle lives. */
    HANDLE opened = CreateFileA(path, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | READ_CONTROL,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, NULL);
    if (opened == INVALID_HANDLE_VALUE)
        return false;
    /* A real folder: a junction or a link in its place could lead anywhere. */
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(opened, &information) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || !owned_by_caller(opened)) {
        CloseHandle(opened);
        return false;
    }
    folder->handle = (intptr_t)opened;
    return true;
}

void korv_close_folder(struct korv_folder *folder)
{
    if (handle_of(folder->handle) != INVALID_HANDLE_VALUE)
        CloseHandle(handle_of(folder->handle));
    folder->handle = (intptr_t)INVALID_HANDLE_VALUE;
}

bool korv_same_folder(const struct korv_folder *one, const struct korv_folder *other)
{
    BY_HANDLE_FILE_INFORMATION first;
    BY_HANDLE_FILE_INFORMATION second;
    return GetFileInformationByHandle(handle_of(one->handle), &first) &&
           GetFileInformationByHandle(handle_of(other->handle), &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

static bool join(char *path, const struct korv_folder *folder, const char *name)
{
    return fits(snprintf(path, KORV_PATH_SIZE, "%s\\%s", folder->path, name), KORV_PATH_SIZE);
}

/* A regular file on a disk, with one link, opened as itself rather than what a reparse point
 * leads to. */
static bool is_regular(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION information;
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
           !(information.dwFileAttributes & NOT_OURS) && information.nNumberOfLinks == 1;
}

enum korv_open_result korv_open_file(const struct korv_folder *folder, const char *name,
                                     enum korv_open_mode mode, intptr_t *file)
{
    char path[KORV_PATH_SIZE];
    if (!join(path, folder, name))
        return KORV_OPEN_FAILED;
    DWORD access = mode == KORV_OPEN_READ ? GENERIC_READ : GENERIC_WRITE;
    DWORD disposition = mode == KORV_OPEN_READ     ? OPEN_EXISTING
                        : mode == KORV_OPEN_APPEND ? OPEN_ALWAYS
                                                   : CREATE_NEW;
    DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT |
                  (mode == KORV_OPEN_CREATE ? FILE_FLAG_WRITE_THROUGH : 0);
    DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE opened = CreateFileA(path, access, sharing, NULL, disposition, flags, NULL);
    if (opened == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND                                 ? KORV_OPEN_MISSING
               : error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? KORV_OPEN_EXISTS
                                                                             : KORV_OPEN_FAILED;
    }
    LARGE_INTEGER zero = {0};
    if (!is_regular(opened) ||
        (mode == KORV_OPEN_APPEND && !SetFilePointerEx(opened, zero, NULL, FILE_END))) {
        CloseHandle(opened);
        if (mode == KORV_OPEN_CREATE)
            DeleteFileA(path);
        return KORV_OPEN_FAILED;
    }
    *file = (intptr_t)opened;
    return KORV_OPEN_DONE;
}

bool korv_read_file_part(intptr_t file, char *data, size_t size, size_t *count)
{
    DWORD read = 0;
    bool done = ReadFile(handle_of(file), data, (DWORD)size, &read, NULL);
    *count = done ? read : 0;
    return done;
}

bool korv_write_file(intptr_t file, const char *data, size_t size)
{
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(handle_of(file), data, (DWORD)size, &written, NULL) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool korv_sync_file(intptr_t file)
{
    return FlushFileBuffers(handle_of(file));
}

bool korv_file_size(intptr_t file, uint64_t *size)
{
    LARGE_INTEGER length;
    if (!GetFileSizeEx(handle_of(file), &length) || length.QuadPart < 0)
        return false;
    *size = (uint64_t)length.QuadPart;
    return true;
}

bool korv_truncate_file(intptr_t file, uint64_t size)
{
    LARGE_INTEGER length;
    length.QuadPart = (LONGLONG)size;
    return SetFilePointerEx(handle_of(file), length, NULL, FILE_BEGIN) &&
           SetEndOfFile(handle_of(file));
}

bool korv_close_file(intptr_t file)
{
    return CloseHandle(handle_of(file));
}

bool korv_rename_file(const struct korv_folder *folder, const char *from, const char *to)
{
    char source[KORV_PATH_SIZE];
    char target[KORV_PATH_SIZE];
    return join(source, folder, from) && join(target, folder, to) &&
           MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void korv_remove_file(const struct korv_folder *folder, const char *name)
{
    char path[KORV_PATH_SIZE];
    if (join(path, folder, name))
        DeleteFileA(path);
}

bool korv_remove_stale_file(const struct korv_folder *folder, const char *name)
{
    char path[KORV_PATH_SIZE];
    if (!join(path, folder, name))
        return false;
    HANDLE stale = CreateFileA(path, FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, NULL);
    if (stale == INVALID_HANDLE_VALUE)
        return false;
    bool ours = is_regular(stale);
    CloseHandle(stale);
    return ours && DeleteFileA(path);
}

/* MOVEFILE_WRITE_THROUGH has made the rename durable already. */
void korv_sync_folder(const struct korv_folder *folder)
{
    (void)folder;
}

unsigned long korv_process_id(void)
{
    return (unsigned long)GetCurrentProcessId();
}

enum korv_lock_result korv_lock_folder(const struct korv_folder *folder, intptr_t *lock)
{
    /* Named after what the folder is, not how it is spelled: capitals, slashes or another path
     * to it must not give another lock. */
    BY_HANDLE_FILE_INFORMATION identity;
    if (!GetFileInformationByHandle(handle_of(folder->handle), &identity))
        return KORV_LOCK_FAILED;
    char name[64];
    snprintf(name, sizeof name, "Local\\korvfi32-%08lx-%08lx%08lx",
             (unsigned long)identity.dwVolumeSerialNumber, (unsigned long)identity.nFileIndexHigh,
             (unsigned long)identity.nFileIndexLow);
    HANDLE mutex = CreateMutexA(NULL, FALSE, name);
    if (mutex == NULL)
        return KORV_LOCK_FAILED;
    /* A blocking wait bounded in time, which Windows ends in turn for its waiters as the holder
     * lets go. An abandoned mutex is one whose holder died: held all the same, like a released
     * lock. */
    DWORD waited = WaitForSingleObject(mutex, KORV_LOCK_WAIT_MS);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        *lock = (intptr_t)mutex;
        return KORV_LOCK_HELD;
    }
    CloseHandle(mutex);
    return waited == WAIT_TIMEOUT ? KORV_LOCK_BUSY : KORV_LOCK_FAILED;
}

void korv_unlock_folder(intptr_t lock)
{
    ReleaseMutex(handle_of(lock));
    CloseHandle(handle_of(lock));
}

bool korv_local_time(time_t instant, struct tm *local)
{
    return localtime_s(local, &instant) == 0;
}
