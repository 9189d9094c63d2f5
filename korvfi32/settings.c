#include "settings.h"

#include "atomicfile.h"
#include "codes.h"
#include "paths.h"
#include "text.h"

#include <errno.h>
#include <ini.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define SETTINGS_FILE "korvfi32.ini"
#define DEFAULT_SERIAL "KV61000000001"

static const char default_settings_head[] =
    "; Settings of the virtual Korvelan fiscal printer (libkorvfi32.so).\n"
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
    "; Empty = normal behaviour. Example: Korvelan_FI_NumeroSerieMFD = -6\n";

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
    return korv_make_folders(folder) && korv_write_atomically(folder, SETTINGS_FILE, text, length);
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

static int read_printer_key(struct korv_settings *settings, const char *name, const char *value)
{
    if (strcmp(name, "puerto") == 0) {
        settings->port_opens = strcmp(value, "virtual") == 0;
        return 1;
    }
    if (strcmp(name, "serial") == 0) {
        if (!korv_is_text(value, 1, KORV_SERIAL_MAX))
            return 0;
        strcpy(settings->serial, value);
        return 1;
    }
    if (strcmp(name, "conectada") == 0) {
        if (strcmp(value, "0") != 0 && strcmp(value, "1") != 0)
            return 0;
        settings->connected = value[0] == '1';
        return 1;
    }
    return 0;
}

static int read_forced_code(struct korv_settings *settings, const char *name, const char *value)
{
    for (int function = 0; function < KORV_FUNCTION_COUNT; ++function) {
        if (strcmp(name, korv_function_name((enum korv_function)function)) != 0)
            continue;
        settings->code_forced[function] = value[0] != '\0';
        return value[0] == '\0' || parse_code(value, &settings->forced_code[function]);
    }
    return 0;
}

/* inih callback: nonzero accepts the pair, zero makes the whole file a parse error. */
static int on_setting(void *user, const char *section, const char *name, const char *value)
{
    if (strcmp(section, "impresora") == 0)
        return read_printer_key(user, name, value);
    if (strcmp(section, "retornos") == 0)
        return read_forced_code(user, name, value);
    return 0;
}

int korv_load_settings(struct korv_settings *settings)
{
    set_defaults(settings);
    char folder[KORV_PATH_SIZE];
    char path[KORV_PATH_SIZE];
    if (!korv_config_folder(folder, sizeof folder) ||
        !korv_join_path(path, sizeof path, folder, SETTINGS_FILE))
        return KORV_SETTINGS_ERROR;
    FILE *file = fopen(path, "r");
    if (file == NULL)
        return errno == ENOENT && write_default_settings(folder) ? KORV_OK : KORV_SETTINGS_ERROR;
    int parse_result = ini_parse_file(file, on_setting, settings);
    bool read_fully = !ferror(file);
    fclose(file);
    return parse_result == 0 && read_fully ? KORV_OK : KORV_SETTINGS_ERROR;
}
