/*
 * Splits the text into lines, copies each into a buffer it can cut up, and hands sections and
 * pairs to the caller's handler as they come. The current section is kept in ini_reader between
 * lines, so a pair is reported under the last section read. The first refusal, by a check or by
 * the handler, ends the reading, and the handler has by then seen the lines before it.
 */
#include "ini.h"

#include <string.h>

#define BYTE_ORDER_MARK "\xEF\xBB\xBF"

struct ini_reader
{
    korv_ini_handler handler;
    void *user;
    char section[KORV_INI_LINE_MAX + 1];
};

static bool is_space(char byte)
{
    return byte == ' ' || byte == '\t';
}

static bool is_clean(const char *line)
{
    /* Read as unsigned, so that UTF-8 bytes above 0x7F are not taken for negative values below
       0x20. */
    for (const unsigned char *byte = (const unsigned char *)line; *byte != '\0'; ++byte) {
        if ((*byte < 0x20 && *byte != '\t') || *byte == 0x7F)
            return false;
    }
    return true;
}

/* Cuts a comment off the line, then the spaces before it. */
static void cut_comment(char *line)
{
    for (char *byte = line; *byte != '\0'; ++byte) {
        /* "a;b" keeps its semicolon, while "a ;b" becomes "a". */
        if (*byte == ';' && (byte == line || is_space(byte[-1]))) {
            *byte = '\0';
            break;
        }
    }
    size_t length = strlen(line);
    while (length > 0 && is_space(line[length - 1]))
        line[--length] = '\0';
}

static bool read_section(struct ini_reader *reader, char *line)
{
    size_t length = strlen(line);
    /* The shortest section is "[a]", so an empty "[]" is refused. */
    if (length < 3 || line[length - 1] != ']')
        return false;
    line[length - 1] = '\0';
    const char *name = line + 1;
    /* With both brackets gone the name has length - 2 bytes, so its last one is at length - 3. */
    if (strpbrk(name, "[]") != NULL || is_space(name[0]) || is_space(name[length - 3]))
        return false;
    /* Fits, since the name is shorter than a line and the buffer holds a whole one. */
    strcpy(reader->section, name);
    return reader->handler(reader->user, reader->section, NULL, NULL);
}

static bool read_pair(struct ini_reader *reader, char *line)
{
    char *equals = strchr(line, '=');
    if (equals == NULL || equals == line || reader->section[0] == '\0')
        return false;
    char *key_end = equals;
    /* Stops at the key's first byte at the latest: read_line has refused lines that begin with a
       space, and the key is not empty. */
    while (is_space(key_end[-1]))
        --key_end;
    *key_end = '\0';
    const char *value = equals + 1;
    /* The value may be empty; the spaces after it went with cut_comment. */
    value += strspn(value, " \t");
    return reader->handler(reader->user, reader->section, line, value);
}

static bool read_line(struct ini_reader *reader, char *line)
{
    if (!is_clean(line))
        return false;
    /* Noted before the cut but judged after it, so that an indented comment or a line of spaces
       still passes as blank. */
    bool indented = is_space(line[0]);
    cut_comment(line);
    if (line[0] == '\0')
        return true;
    if (indented)
        return false;
    return line[0] == '[' ? read_section(reader, line) : read_pair(reader, line);
}

bool korv_read_ini(const char *text, size_t size, korv_ini_handler handler, void *user)
{
    struct ini_reader reader = {handler, user, ""};
    const char *end = text + size;
    if (size >= 3 && memcmp(text, BYTE_ORDER_MARK, 3) == 0)
        text += 3;
    if (memchr(text, '\0', (size_t)(end - text)) != NULL)
        return false;
    while (text < end) {
        const char *line_feed = memchr(text, '\n', (size_t)(end - text));
        const char *line_end = line_feed != NULL ? line_feed : end;
        size_t length = (size_t)(line_end - text);
        if (length > 0 && text[length - 1] == '\r')
            --length;
        /* Checked before the copy, which leaves room for the terminator. */
        if (length > KORV_INI_LINE_MAX)
            return false;
        char line[KORV_INI_LINE_MAX + 1];
        memcpy(line, text, length);
        line[length] = '\0';
        if (!read_line(&reader, line))
            return false;
        /* A last line without a line feed is still read, and then ends the loop. */
        text = line_feed != NULL ? line_feed + 1 : end;
    }
    return true;
}
