#ifndef MEMORYFILE_H
#define MEMORYFILE_H

#include <QByteArray>

// Forges fiscal memory files: the last line is "crc32=xxxxxxxx" over every byte before it, so a
// file edited by hand only reaches the library's parser once it is resealed.
namespace MemoryFile {

QByteArray sealed(const QByteArray &body);
// Replaces the last line with the checksum of everything before it.
QByteArray resealed(const QByteArray &memory);

} // namespace MemoryFile

#endif
