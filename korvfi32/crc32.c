/*
 * Computes the checksum bit by bit, without a table.
 */
#include "crc32.h"

uint32_t korv_crc32(const void *data, size_t size)
{
    const unsigned char *bytes = data;
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        /* The subtraction gives all ones for a low bit of 1 and zero otherwise, so the polynomial
           is applied only then. */
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
