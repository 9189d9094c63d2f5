/* Checks on the Windows-1252 texts the functions receive and store. */
#ifndef KORV_TEXT_H
#define KORV_TEXT_H

#include <stdbool.h>
#include <stddef.h>

/* Control characters would break the one-value-per-line memory file; bytes 0x80-0xFF are text. */
bool korv_is_control(unsigned char byte);

/* text is non-NULL, holds min_length to max_length bytes and no control character. */
bool korv_is_text(const char *text, size_t min_length, size_t max_length);

/* text is empty or holds only spaces. */
bool korv_is_blank(const char *text);

/* text is exactly count decimal digits. */
bool korv_is_digits(const char *text, size_t count);

/* Copies text into a caller buffer of capacity bytes plus one: left-aligned, padded with spaces
 * to the full capacity, cut to it, then a zero byte at [capacity]. */
void korv_fill_answer(char *answer, size_t capacity, const char *text);

#endif
