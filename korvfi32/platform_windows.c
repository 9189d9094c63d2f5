/* Windows: the files live under %LOCALAPPDATA%\korvfi32, both settings and state. Files are
 * opened by the Win32 API (binary, never through a reparse point such as a symbolic link or a
 * junction), saves replace with a write-through move, and the printer is held by a mutex named
 * after the state folder, which Windows hands on when its holder dies. */
#include "platform.h"

#include "crc32.h"
#include "folderwalk.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* 32-bit MinGW's time_t is 32 bits unless asked otherwise; the printer's clock reaches 2099. */
_Static_assert(sizeof(time_t) == 8, "time_t must be 64 bits");

#define NOT_OURS (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)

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

bool korv_join_path(char *path, size_t size, const char *folder, const char *name)
{
    return fits(snprintf(path, size, "%s\\%s", folder, name), size);
}

static bool is_separator(char character)
{
    return character == '\\' || character == '/';
}

/* A real folder: a junction or a link in its place could lead anywhere. */
static bool is_plain_folder(const char *folder)
{
    DWORD attributes = GetFileAttributesA(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

static bool make_folder(const char *folder)
{
    return CreateDirectoryA(folder, NULL) || GetLastError() == ERROR_ALREADY_EXISTS ||
           GetLastError() == ERROR_ACCESS_DENIED;
}

/* Folders under %LOCALAPPDATA% inherit an access list that admits the user alone. The drive is
 * not made: the first folder follows "C:\". */
bool korv_make_private_folder(const char *folder)
{
    return korv_walk_folders(folder, 3, is_separator, make_folder) && is_plain_folder(folder);
}

/* A regular file on a disk, opened as itself rather than what a reparse point leads to. */
static HANDLE open_regular(const char *path, DWORD access, DWORD disposition, DWORD flags)
{
    DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE file = CreateFileA(path, access, sharing, NULL, disposition,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | flags, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return file;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & NOT_OURS)) {
        CloseHandle(file);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

static bool read_all(HANDLE file, char *data, size_t capacity, size_t *size)
{
    *size = 0;
    for (;;) {
        char beyond;
        bool full = *size == capacity;
        DWORD count = 0;
        if (!ReadFile(file, full ? &beyond : data + *size, full ? 1 : (DWORD)(capacity - *size),
                      &count, NULL))
            return false;
        if (count == 0 || full)
            return count == 0;
        *size += count;
    }
}

enum korv_read_result korv_read_file(const char *path, char *data, size_t capacity, size_t *size)
{
    HANDLE file = open_regular(path, GENERIC_READ, OPEN_EXISTING, 0);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? KORV_READ_MISSING : KORV_READ_FAILED;
    bool read = read_all(file, data, capacity, size);
    CloseHandle(file);
    return read ? KORV_READ_DONE : KORV_READ_FAILED;
}

static bool write_all(HANDLE file, const char *data, size_t size)
{
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(file, data, (DWORD)size, &written, NULL) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

/* A crashed save leaves its temporary file behind; anything else in its place is not ours. */
static bool remove_stale(const char *path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & NOT_OURS) && DeleteFileA(path);
}

static HANDLE create_new(const char *path)
{
    DWORD flags = FILE_FLAG_WRITE_THROUGH;
    HANDLE file = open_regular(path, GENERIC_WRITE, CREATE_NEW, flags);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS && remove_stale(path))
        file = open_regular(path, GENERIC_WRITE, CREATE_NEW, flags);
    return file;
}

bool korv_replace_file(const char *folder, const char *name, const char *data, size_t size)
{
    char path[KORV_PATH_SIZE];
    char temporary[KORV_PATH_SIZE];
    if (!korv_join_path(path, sizeof path, folder, name) ||
        !fits(snprintf(temporary, sizeof temporary, "%s.tmp", path), sizeof temporary))
        return false;
    HANDLE file = create_new(temporary);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool written = write_all(file, data, size) && FlushFileBuffers(file);
    if (!CloseHandle(file) || !written ||
        !MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary);
        return false;
    }
    return true;
}

static bool cut_back(HANDLE file, LARGE_INTEGER size)
{
    return SetFilePointerEx(file, size, NULL, FILE_BEGIN) && SetEndOfFile(file);
}

bool korv_append_file(const char *path, const char *data, size_t size)
{
    HANDLE file = open_regular(path, GENERIC_WRITE, OPEN_ALWAYS, 0);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER old_size;
    LARGE_INTEGER zero = {0};
    bool appended = GetFileSizeEx(file, &old_size) && SetFilePointerEx(file, zero, NULL, FILE_END);
    if (appended && !(write_all(file, data, size) && FlushFileBuffers(file))) {
        /* A full disk must not leave part of a report: the file is cut back to what it was. */
        cut_back(file, old_size);
        appended = false;
    }
    return CloseHandle(file) && appended;
}

enum korv_lock_result korv_lock_folder(const char *folder, intptr_t *lock)
{
    char name[64];
    snprintf(name, sizeof name, "Local\\korvfi32-%08lx",
             (unsigned long)korv_crc32(folder, strlen(folder)));
    HANDLE mutex = CreateMutexA(NULL, FALSE, name);
    if (mutex == NULL)
        return KORV_LOCK_FAILED;
    /* An abandoned mutex is one whose holder died: held all the same, like a released lock. */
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
    ReleaseMutex((HANDLE)lock);
    CloseHandle((HANDLE)lock);
}

bool korv_local_time(time_t instant, struct tm *local)
{
    return localtime_s(local, &instant) == 0;
}
