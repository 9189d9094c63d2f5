/*
 * Turns the fiscal memory into checksummed text and back. Encoding puts the values in a fixed
 * order through one bounded writer and ends with a checksum of those bytes. Decoding verifies the
 * checksum first, then walks the lines in the same order with a reader whose failure flag is
 * sticky, so the steps run on without early returns and the result is judged once at the end. A
 * new or moved value therefore has to change the encoder and take_memory alike.
 */
#include "memoryformat.h"

#include "clock.h"
#include "crc32.h"
#include "text.h"
#include "writer.h"

#include <errno.h>
#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define FORMAT_LINE "korvfi32 memoria fiscal 1"
#define CHECKSUM_LINE_LENGTH (sizeof "crc32=00000000\n" - 1)
/* Sixteen rates of four digits with fifteen commas between them: 16 * 5 - 1 = 79 characters. */
#define RATES_TEXT_MAX (KORV_RATES_MAX * (KORV_RATE_DIGITS + 1) - 1)
#define KEY_TEXT_MAX 32
#define LINE_TEXT_MAX (KEY_TEXT_MAX + 1 + RATES_TEXT_MAX)

static void put_rates(struct korv_writer *writer, const struct korv_memory *memory)
{
    /* Rates 0700 and 1000 give "alicuotas=0700,1000"; with no rates the value is empty, which
       parse_rates reads back as none. */
    korv_put(writer, "alicuotas=");
    for (int i = 0; i < memory->rate_count; ++i)
        korv_put(writer, i == 0 ? "%s" : ",%s", memory->rates[i]);
    korv_put(writer, "\n");
}

size_t korv_encode_memory(const struct korv_memory *memory, char *text, size_t size)
{
    struct korv_writer writer;
    korv_start_writing(&writer, text, size);
    korv_put(&writer, "%s\n", FORMAT_LINE);
    korv_put(&writer, "ruc=%s\ndv=%s\nclave=%s\n", memory->ruc, memory->dv, memory->key);
    korv_put(&writer, "desfase_reloj=%lld\n", memory->clock_offset);
    for (int i = 0; i < KORV_RECEIPTS; ++i)
        korv_put(&writer, "comprobante%d=%s\n", i + 1, memory->receipt_names[i]);
    korv_put(&writer, "moneda=%s\n", memory->currency);
    put_rates(&writer, memory);
    korv_put(&writer, "reporte_z_automatico=%s\n", memory->z_report_automatic ? "si" : "no");
    korv_put(&writer, "hora_limite_z=%s\n", memory->z_report_hour);
    for (int i = 0; i < KORV_HEADER_LINES; ++i)
        korv_put(&writer, "cliche%d=%s\n", i + 1, memory->header[i]);
    if (writer.overflowed)
        return 0;
    /* The checksum is computed before korv_put adds this line, so it covers only the body. The
       line itself may still overflow, hence the second test. */
    korv_put(&writer, "crc32=%08" PRIx32 "\n", korv_crc32(text, writer.length));
    return writer.overflowed ? 0 : writer.length;
}

struct reader
{
    const char *next;
    const char *end;
    bool ok;
};

static void require(struct reader *reader, bool condition)
{
    /* A failure sticks: a later true condition cannot set ok again. Conditions are evaluated by
       the caller even after a failure, so they must be harmless on empty strings. */
    reader->ok = reader->ok && condition;
}

static bool is_clean(const char *text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        /* The cast makes bytes above 127 arrive as 128 to 255 even where char is signed. */
        if (korv_is_control((unsigned char)text[i]))
            return false;
    }
    return true;
}

/* Takes the next line, without its line feed; it must be free of control characters. */
static void take_line(struct reader *reader, char line[LINE_TEXT_MAX + 1])
{
    line[0] = '\0';
    if (!reader->ok)
        return;
    /* The search stops at end, so a last line without a line feed gives NULL and is refused. */
    const char *line_end = memchr(reader->next, '\n', (size_t)(reader->end - reader->next));
    size_t length = line_end == NULL ? 0 : (size_t)(line_end - reader->next);
    require(reader, line_end != NULL && length <= LINE_TEXT_MAX && is_clean(reader->next, length));
    if (!reader->ok)
        return;
    memcpy(line, reader->next, length);
    line[length] = '\0';
    reader->next = line_end + 1;
}

/* Takes the next line, which must be "key=value" with a value of at most max_length bytes. */
static void take_value(struct reader *reader, const char *key, char *value, size_t max_length)
{
    char line[LINE_TEXT_MAX + 1];
    take_line(reader, line);
    size_t key_length = strlen(key);
    /* On a short line this points past the terminator; it is read only once the key and the '='
       have matched. */
    const char *line_value = line + key_length + 1;
    require(reader, strncmp(line, key, key_length) == 0 && line[key_length] == '=' &&
                        strlen(line_value) <= max_length);
    /* Even after a failure value becomes a terminated string, because take_memory goes on to parse
       it. */
    strcpy(value, reader->ok ? line_value : "");
}

static void take_numbered_value(struct reader *reader, const char *key, int number, char *value,
                                size_t max_length)
{
    char numbered_key[KEY_TEXT_MAX];
    snprintf(numbered_key, sizeof numbered_key, "%s%d", key, number);
    take_value(reader, numbered_key, value, max_length);
}

static bool parse_offset(const char *text, long long *offset)
{
    errno = 0;
    long long value = strtoll(text, NULL, 10);
    char canonical[24];
    /* strtoll also takes "+5", "007" or "5x"; printing the number again and comparing refuses
       them, as well as an empty text, which reads as 0. */
    snprintf(canonical, sizeof canonical, "%lld", value);
    if (errno != 0 || strcmp(canonical, text) != 0 || !korv_is_clock_offset(value))
        return false;
    *offset = value;
    return true;
}

static bool parse_rates(const char *text, struct korv_memory *memory)
{
    memory->rate_count = 0;
    if (text[0] == '\0')
        return true;
    for (const char *rate = text;; rate += KORV_RATE_DIGITS + 1) {
        /* The run of digits must be exactly four: "07000" counts 5, and what follows the comma in
           "0700," counts 0, so both are refused. */
        if (memory->rate_count == KORV_RATES_MAX || strspn(rate, "0123456789") != KORV_RATE_DIGITS)
            return false;
        char *stored = memory->rates[memory->rate_count];
        memcpy(stored, rate, KORV_RATE_DIGITS);
        stored[KORV_RATE_DIGITS] = '\0';
        /* rate_count does not include the new entry yet, so the rate is compared with the earlier
           ones and not with itself. */
        if (korv_has_rate(memory, stored))
            return false;
        memory->rate_count++;
        if (rate[KORV_RATE_DIGITS] != ',')
            return rate[KORV_RATE_DIGITS] == '\0';
    }
}

static bool parse_yes_no(const char *text, bool *yes)
{
    *yes = strcmp(text, "si") == 0;
    return *yes || strcmp(text, "no") == 0;
}

static bool is_hour_or_empty(const char *text)
{
    return text[0] == '\0' || (korv_is_digits(text, KORV_HOUR_DIGITS) && atoi(text) <= 23);
}

/* Only RUCDV writes the identity, and never a blank taxpayer number or a half one. */
static bool is_identity_consistent(const struct korv_memory *memory)
{
    /* Without a ruc, a dv or key on its own makes the memory invalid. */
    if (memory->ruc[0] == '\0')
        return memory->dv[0] == '\0' && memory->key[0] == '\0';
    return !korv_is_blank(memory->ruc);
}

static bool checksum_matches(const char *text, size_t size)
{
    /* size_t is unsigned, so without this test the subtraction below would wrap around on a short
       text. */
    if (size < CHECKSUM_LINE_LENGTH)
        return false;
    size_t body_size = size - CHECKSUM_LINE_LENGTH;
    char expected[CHECKSUM_LINE_LENGTH + 1];
    snprintf(expected, sizeof expected, "crc32=%08" PRIx32 "\n", korv_crc32(text, body_size));
    return memcmp(text + body_size, expected, CHECKSUM_LINE_LENGTH) == 0;
}

static void take_memory(struct reader *reader, struct korv_memory *memory)
{
    /* Scratch space for lines that are checked or parsed instead of being stored as they stand. */
    char value[LINE_TEXT_MAX + 1];
    take_line(reader, value);
    require(reader, strcmp(value, FORMAT_LINE) == 0);
    take_value(reader, "ruc", memory->ruc, KORV_RUC_MAX);
    take_value(reader, "dv", memory->dv, KORV_DV_MAX);
    take_value(reader, "clave", memory->key, KORV_KEY_MAX);
    take_value(reader, "desfase_reloj", value, LINE_TEXT_MAX);
    require(reader, parse_offset(value, &memory->clock_offset));
    for (int i = 0; i < KORV_RECEIPTS; ++i)
        take_numbered_value(reader, "comprobante", i + 1, memory->receipt_names[i], KORV_LINE_MAX);
    take_value(reader, "moneda", memory->currency, KORV_CURRENCY_MAX);
    take_value(reader, "alicuotas", value, RATES_TEXT_MAX);
    require(reader, parse_rates(value, memory));
    take_value(reader, "reporte_z_automatico", value, LINE_TEXT_MAX);
    require(reader, parse_yes_no(value, &memory->z_report_automatic));
    take_value(reader, "hora_limite_z", memory->z_report_hour, KORV_HOUR_DIGITS);
    require(reader, is_hour_or_empty(memory->z_report_hour));
    for (int i = 0; i < KORV_HEADER_LINES; ++i)
        take_numbered_value(reader, "cliche", i + 1, memory->header[i], KORV_LINE_MAX);
}

bool korv_decode_memory(const char *text, size_t size, struct korv_memory *memory)
{
    if (!checksum_matches(text, size))
        return false;
    struct reader reader = {text, text + size - CHECKSUM_LINE_LENGTH, true};
    take_memory(&reader, memory);
    /* reader.end lies just before the checksum line, so extra lines after the last expected one
       are refused. */
    return reader.ok && reader.next == reader.end && is_identity_consistent(memory);
}
