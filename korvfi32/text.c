/*
 * Checks and pads texts with plain byte comparisons, so the process locale never changes a result.
 */
#include "text.h"

#include <string.h>

bool korv_is_control(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

bool korv_is_text(const char *text, size_t min_length, size_t max_length)
{
    if (text == NULL)
        return false;
    size_t length = 0;
    for (; text[length] != '\0'; ++length) {
        /* The length is tested as soon as one more byte is found, so an overlong text is read no
           further than text[max_length]. */
        if (length == max_length || korv_is_control((unsigned char)text[length]))
            return false;
    }
    return length >= min_length;
}

bool korv_is_blank(const char *text)
{
    return text[strspn(text, " ")] == '\0';
}

bool korv_is_digits(const char *text, size_t count)
{
    if (text == NULL || strlen(text) != count)
        return false;
    return strspn(text, "0123456789") == count;
}

void korv_fill_answer(char *answer, size_t capacity, const char *text)
{
    size_t length = strlen(text);
    if (length > capacity)
        length = capacity;
    memset(answer, ' ', capacity);
    memcpy(answer, text, length);
    answer[capacity] = '\0';
}
