/*
 * Appends formatted pieces to one buffer; after the first that does not fit, later ones are
 * ignored, so one look at overflowed at the end is enough.
 */
#include "writer.h"

#include <stdarg.h>
#include <stdio.h>

void korv_start_writing(struct korv_writer *writer, char *text, size_t size)
{
    writer->text = text;
    writer->size = size;
    writer->length = 0;
    writer->overflowed = false;
}

void korv_put(struct korv_writer *writer, const char *format, ...)
{
    if (writer->overflowed)
        return;
    size_t room = writer->size - writer->length;
    va_list arguments;
    va_start(arguments, format);
    int written = vsnprintf(writer->text + writer->length, room, format, arguments);
    va_end(arguments);
    /* The terminating zero needs room too: with room 5, four characters fit and five overflow. */
    if (written < 0 || (size_t)written >= room)
        writer->overflowed = true;
    else
        writer->length += (size_t)written;
}
