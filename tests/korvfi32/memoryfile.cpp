/*
 * Computes the checksum line that closes a fiscal memory file, for a new body or for an edited
 * file whose old last line is dropped first.
 */
#include "memoryfile.h"

#include <cstdint>

namespace {

std::uint32_t crc32(const QByteArray &bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

} // namespace

namespace MemoryFile {

QByteArray sealed(const QByteArray &body)
{
    // Padded because number() drops leading zeros: 0xab12 must read 0000ab12.
    return body + "crc32=" + QByteArray::number(crc32(body), 16).rightJustified(8, '0') + "\n";
}

QByteArray resealed(const QByteArray &memory)
{
    // Starting at size - 2 skips the file's own final newline.
    qsizetype lastLineStart = memory.lastIndexOf('\n', memory.size() - 2) + 1;
    return sealed(memory.left(lastLineStart));
}

} // namespace MemoryFile
