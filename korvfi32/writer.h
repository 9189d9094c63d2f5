/* Text built in a caller's buffer, so that a file is written in one piece or not at all. */
#ifndef KORV_WRITER_H
#define KORV_WRITER_H

#include <stdbool.h>
#include <stddef.h>

struct korv_writer
{
    char *text;
    size_t size;
    size_t length;
    /* Set once anything did not fit; length then counts only what came before, while text
     * may hold a cut piece of what did not fit after it. */
    bool overflowed;
};

void korv_start_writing(struct korv_writer *writer, char *text, size_t size);

/* Appends as printf would. */
__attribute__((format(printf, 2, 3))) void korv_put(struct korv_writer *writer, const char *format,
                                                    ...);

#endif
