#include "memory.h"

#include "commit.h"
#include "korvfi32.h"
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

int korv_load_memory(const struct korv_folder *state, struct korv_memory *memory)
{
    korv_clear_memory(memory);
    char text[MEMORY_SIZE_MAX];
    size_t size = 0;
    enum korv_read_result read = korv_read_file(state, MEMORY_FILE, text, sizeof text, &size);
    if (read == KORV_READ_MISSING)
        return KORVFI32_OK;
    return read == KORV_READ_DONE && korv_decode_memory(text, size, memory)
               ? KORVFI32_OK
               : KORVFI32_EXECUTION_ERROR;
}

int korv_save_memory(const struct korv_folder *state, const struct korv_memory *memory)
{
    char text[MEMORY_SIZE_MAX];
    size_t length = korv_encode_memory(memory, text, sizeof text);
    if (length == 0 || !korv_replace_file(state, MEMORY_FILE, text, length))
        return KORVFI32_FILE_ERROR;
    return KORVFI32_OK;
}
