#ifndef KORV_CRC32_H
#define KORV_CRC32_H

#include <stddef.h>
#include <stdint.h>

/* CRC-32 as used by zip and PNG (reflected polynomial 0xEDB88320). */
uint32_t korv_crc32(const void *data, size_t size);

#endif
