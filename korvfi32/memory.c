#include "memory.h"

#include "codes.h"
#include "memoryformat.h"
#include "platform.h"

#include <string.h>

#define MEMORY_FILE "memoria.txt"
/* Far above the largest valid memory; anything bigger is corrupt anyway. */
#define MEMORY_SIZE_MAX 8192

void korv_clear_memory(struct korv_memory *memory)
{
    memset(memory, 0, sizeof *memory);
}

bool korv_has_rate(const struct korv_memory *memory, const char *rate)
{
    for (int i = 0; i < memory->rate_count; ++i) {
        if (strcmp(memory->rates[i], rate) == 0)
            return true;
    }
    return false;
}

static bool memory_path(char *folder, char *path)
{
    return korv_state_folder(folder, KORV_PATH_SIZE) &&
           korv_join_path(path, KORV_PATH_SIZE, folder, MEMORY_FILE);
}

int korv_load_memory(struct korv_memory *memory)
{
    korv_clear_memory(memory);
    char folder[KORV_PATH_SIZE];
    char path[KORV_PATH_SIZE];
    if (!memory_path(folder, path))
        return KORV_EXECUTION_ERROR;
    char text[MEMORY_SIZE_MAX];
    size_t size = 0;
    enum korv_read_result read = korv_read_file(path, text, sizeof text, &size);
    if (read == KORV_READ_MISSING)
        return KORV_OK;
    return read == KORV_READ_DONE && korv_decode_memory(text, size, memory) ? KORV_OK
                                                                            : KORV_EXECUTION_ERROR;
}

int korv_save_memory(const struct korv_memory *memory)
{
    char text[MEMORY_SIZE_MAX];
    size_t length = korv_encode_memory(memory, text, sizeof text);
    char folder[KORV_PATH_SIZE];
    char path[KORV_PATH_SIZE];
    if (length == 0 || !memory_path(folder, path) ||
        !korv_replace_file(folder, MEMORY_FILE, text, length))
        return KORV_FILE_ERROR;
    return KORV_OK;
}
