#ifndef KORV_ATOMICFILE_H
#define KORV_ATOMICFILE_H

#include <stdbool.h>
#include <stddef.h>

/* Replaces folder/name with data through folder/name.tmp and a rename, so that a crash at any
 * moment leaves either the old or the new file. The folder must exist. */
bool korv_write_atomically(const char *folder, const char *name, const char *data, size_t size);

#endif
