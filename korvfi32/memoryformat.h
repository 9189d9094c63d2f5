/* The text form of the fiscal memory: a format line, one "key=value" line per value in a fixed
 * order, and a last line "crc32=xxxxxxxx" over every byte before it. */
#ifndef KORV_MEMORYFORMAT_H
#define KORV_MEMORYFORMAT_H

#include "memory.h"

#include <stdbool.h>
#include <stddef.h>

/* The length written into text, or 0 when it does not fit in size bytes. */
size_t korv_encode_memory(const struct korv_memory *memory, char *text, size_t size);

/* True only when text is exactly what korv_encode_memory writes for some valid memory. */
bool korv_decode_memory(const char *text, size_t size, struct korv_memory *memory);

#endif
