/* A strict reader of the ini files people edit by hand: "[section]" lines, "key = value" lines,
 * comments from ";" at the start of a line or after a space or tab in a line, blank lines, LF or
 * CR LF line ends, a UTF-8 byte order mark at the start. Anything else is refused rather than
 * read with a guessed meaning: a line longer than KORV_INI_LINE_MAX bytes, a zero byte or another
 * control character but tab, an indented line, a key outside any section, a line that is
 * neither a section nor has "=". */
#ifndef KORV_INI_H
#define KORV_INI_H

#include <stdbool.h>
#include <stddef.h>

/* Bytes in a line, its line end aside. */
#define KORV_INI_LINE_MAX 200

/* Called at each section with key and value NULL, then at each pair within it with the key's
 * name and the value, both trimmed; false refuses the file. */
typedef bool (*korv_ini_handler)(void *user, const char *section, const char *key,
                                 const char *value);

/* True when every line is well formed and the handler took all of them. */
bool korv_read_ini(const char *text, size_t size, korv_ini_handler handler, void *user);

#endif
