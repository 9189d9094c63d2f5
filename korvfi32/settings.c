#include "settings.h"

#include "codes.h"
#include "ini.h"
#include "platform.h"
#include "text.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define SETTINGS_FILE "korvfi32.ini"
#define DEFAULT_SERIAL "KV61000000001"
/* Far above the default file; anything bigger is not a settings file. */
#define SETTINGS_SIZE_MAX 16384

enum section
{
    SECTION_PRINTER,
    SECTION_RETURNS,
    SECTION_COUNT
};

static const char *const section_names[SECTION_COUNT] = {"impresora", "retornos"};

enum printer_key
{
    KEY_PORT,
    KEY_SERIAL,
    KEY_CONNECTED,
    PRINTER_KEY_COUNT
};

static const char *const printer_key_names[PRINTER_KEY_COUNT] = {"puerto", "serial", "conectada"};

/* What has been read so far, so that nothing is given twice. */
struct reading
{
    struct korv_settings *settings;
    enum section section;
    bool section_seen[SECTION_COUNT];
    bool printer_key_seen[PRINTER_KEY_COUNT];
    bool function_seen[KORV_FUNCTION_COUNT];
};

static const char default_settings_head[] =
    "; Settings of the virtual Korvelan fiscal printer.\n"
    "; Written with the factory defaults because the file was missing; edit it to simulate\n"
    "; faults. It is read anew at every call. A syntax error, an unknown key or a bad value\n"
    "; makes every function return -4.\n"
    "\n"
    "[impresora]\n"
    "; Communication port. Only \"virtual\" opens; any other value makes every function\n"
    "; return -5.\n"
    "puerto = virtual\n"
    "; Serial number reported by Korvelan_FI_NumeroSerieMFD, 1 to 20 characters.\n"
    "serial = " DEFAULT_SERIAL "\n"
    "; 1 = printer attached. 0 = no printer: every function returns 0 and does nothing.\n"
    "conectada = 1\n"
    "\n"
    "[retornos]\n"
    "; A whole number after a function's name makes that function return it and do nothing.\n"
    "; Empty or 1 = normal behaviour. Example: Korvelan_FI_NumeroSerieMFD = -6\n";

static void set_defaults(struct korv_settings *settings)
{
    memset(settings, 0, sizeof *settings);
    settings->port_opens = true;
    strcpy(settings->serial, DEFAULT_SERIAL);
    settings->connected = true;
}

static bool write_default_settings(const char *folder)
{
    char text[4096];
    size_t length = strlen(default_settings_head);
    memcpy(text, default_settings_head, length);
    for (int function = 0; function < KORV_FUNCTION_COUNT; ++function) {
        int written = snprintf(text + length, sizeof text - length, "%s =\n",
                               korv_function_name((enum korv_function)function));
        if (written < 0 || (size_t)written >= sizeof text - length)
            return false;
        length += (size_t)written;
    }
    return korv_replace_file(folder, SETTINGS_FILE, text, length);
}

static bool parse_code(const char *value, int *code)
{
    char *end = NULL;
    errno = 0;
    long number = strtol(value, &end, 10);
    if (end == value || *end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    *code = (int)number;
    return true;
}

static int find_name(const char *const *names, int count, const char *name)
{
    for (int i = 0; i < count; ++i) {
        if (strcmp(names[i], name) == 0)
            return i;
    }
    return -1;
}

/* Marks the entry seen; false when it was unknown or seen before. */
static bool first_time(bool *seen, int index)
{
    if (index < 0 || seen[index])
        return false;
    seen[index] = true;
    return true;
}

static bool read_printer_key(struct korv_settings *settings, enum printer_key key,
                             const char *value)
{
    switch (key) {
    case KEY_PORT:
        settings->port_opens = strcmp(value, "virtual") == 0;
        return true;
    case KEY_SERIAL:
        if (!korv_is_text(value, 1, KORV_SERIAL_MAX))
            return false;
        strcpy(settings->serial, value);
        return true;
    case KEY_CONNECTED:
        if (strcmp(value, "0") != 0 && strcmp(value, "1") != 0)
            return false;
        settings->connected = value[0] == '1';
        return true;
    default:
        return false;
    }
}

static bool read_forced_code(struct korv_settings *settings, int function, const char *value)
{
    settings->code_forced[function] = value[0] != '\0';
    return value[0] == '\0' || parse_code(value, &settings->forced_code[function]);
}

static bool on_section(struct reading *reading, const char *name)
{
    int section = find_name(section_names, SECTION_COUNT, name);
    reading->section = (enum section)section;
    return first_time(reading->section_seen, section);
}

static bool on_pair(struct reading *reading, const char *key, const char *value)
{
    if (reading->section == SECTION_PRINTER) {
        int index = find_name(printer_key_names, PRINTER_KEY_COUNT, key);
        return first_time(reading->printer_key_seen, index) &&
               read_printer_key(reading->settings, (enum printer_key)index, value);
    }
    int function = korv_find_function(key);
    return first_time(reading->function_seen, function) &&
           read_forced_code(reading->settings, function, value);
}

static bool on_line(void *user, const char *section, const char *key, const char *value)
{
    return key == NULL ? on_section(user, section) : on_pair(user, key, value);
}

int korv_load_settings(struct korv_settings *settings)
{
    set_defaults(settings);
    char folder[KORV_PATH_SIZE];
    char path[KORV_PATH_SIZE];
    if (!korv_config_folder(folder, sizeof folder) ||
        !korv_join_path(path, sizeof path, folder, SETTINGS_FILE) ||
        !korv_make_private_folder(folder))
        return KORV_SETTINGS_ERROR;
    char text[SETTINGS_SIZE_MAX];
    size_t size = 0;
    enum korv_read_result read = korv_read_file(path, text, sizeof text, &size);
    if (read == KORV_READ_MISSING)
        return write_default_settings(folder) ? KORV_OK : KORV_SETTINGS_ERROR;
    struct reading reading = {.settings = settings};
    return read == KORV_READ_DONE && korv_read_ini(text, size, on_line, &reading)
               ? KORV_OK
               : KORV_SETTINGS_ERROR;
}
