/* Making a folder with its parents, the same walk on every system. */
#ifndef KORV_FOLDERWALK_H
#define KORV_FOLDERWALK_H

#include <stdbool.h>
#include <stddef.h>

/* Calls make_one on each folder that path goes through, parents first and path itself last,
 * beginning after its first skip bytes (the root or the drive, which is never made). False as
 * soon as make_one is, or when path does not fit a KORV_PATH_SIZE buffer. */
bool korv_walk_folders(const char *path, size_t skip, bool (*is_separator)(char),
                       bool (*make_one)(const char *folder));

#endif
