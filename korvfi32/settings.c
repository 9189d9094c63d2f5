#include "settings.h"

#include "commit.h"
#include "ini.h"
#include "korvfi32.h"
#include "platform.h"
#include "text.h"
#include "writer.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

/* Used by both set_defaults and the default ini text, so a call that writes the file runs with the
   same serial as later calls that read it. */
#define DEFAULT_SERIAL "KV61000000001"
/* Far above the default file; anything bigger is not a settings file. */
#define SETTINGS_SIZE_MAX 16384

/* The values index section_names and the seen arrays, so both orders must match. on_pair treats
   whatever is neither SECTION_PRINTER nor SECTION_RETURNS_AFTER as SECTION_RETURNS; a new section
   needs its own branch there. */
enum section
{
    SECTION_PRINTER,
    SECTION_RETURNS,
    SECTION_RETURNS_AFTER,
    SECTION_COUNT
};

static const char *const section_names[SECTION_COUNT] = {"impresora", "retornos",
                                                         "retornos_tras_hacer"};

/* Same order as printer_key_names: find_name's index is cast straight to this enum. A key added
   here without a name would leave a NULL entry for strcmp to read. */
enum printer_key
{
    KEY_PORT,
    KEY_SERIAL,
    KEY_CONNECTED,
    KEY_PAUSE,
    KEY_LOW_PAPER,
    PRINTER_KEY_COUNT
};

static const char *const printer_key_names[PRINTER_KEY_COUNT] = {"puerto", "serial", "conectada",
                                                                 "espera", "poco_papel"};

/* What has been read so far, so that nothing is given twice. */
struct reading
{
    struct korv_settings *settings;
    enum section section;
    bool section_seen[SECTION_COUNT];
    bool printer_key_seen[PRINTER_KEY_COUNT];
    /* One row per section, so a function may be named in both return sections, but only once in
       each. */
    bool function_seen[SECTION_COUNT][KORV_FUNCTION_COUNT];
};

/* In Spanish, like everything a technician reads; UTF-8, opened with a byte order mark on
 * Windows (korv_text_file_start). */
static const char default_settings_head[] =
    "; Ajustes de la impresora fiscal virtual Korvelan.\n"
    "; Se escribió con los valores de fábrica porque faltaba; edítelo para simular\n"
    "; fallas. Se lee de nuevo en cada llamada. Un error de sintaxis, una clave\n"
    "; desconocida o un valor inválido hacen que toda función devuelva -4.\n"
    "\n"
    "[impresora]\n"
    "; Puerto de comunicación. Solo \"virtual\" abre; cualquier otro valor hace que\n"
    "; toda función devuelva -5.\n"
    "puerto = virtual\n"
    "; Número de serie que devuelve Korvelan_FI_NumeroSerieMFD, de 1 a 20 caracteres.\n"
    "serial = " DEFAULT_SERIAL "\n"
    "; 1 = impresora conectada. 0 = sin impresora: toda función devuelve 0 y no hace nada.\n"
    "conectada = 1\n"
    "; Milisegundos que espera cada función antes de responder, de 0 a 60000, como una\n"
    "; impresora real por el puerto serie (también sin impresora). 0 = responde enseguida.\n"
    "espera = 0\n"
    "; 1 = papel por terminarse: toda función que respondería 1 hace su trabajo y\n"
    "; devuelve -27 (el Corte X se imprime igual). 0 = papel normal.\n"
    "poco_papel = 0\n"
    "\n"
    "[retornos]\n"
    "; Un número entero tras el nombre de una función hace que esa función lo devuelva y\n"
    "; no haga nada. Vacío o 1 = comportamiento normal. Ejemplo:\n"
    "; Korvelan_FI_NumeroSerieMFD = -6\n";

static const char default_settings_after_head[] =
    "\n"
    "[retornos_tras_hacer]\n"
    "; Un número entero tras el nombre de una función hace que esa función haga su\n"
    "; trabajo (llene sus respuestas, grabe la memoria) y luego lo devuelva, como una\n"
    "; impresora que respondió con un aviso o cuya respuesta se perdió en el cable.\n"
    "; Vacío = comportamiento normal. Ejemplo:\n"
    "; Korvelan_FI_RUCDV = 0\n";

static void set_defaults(struct korv_settings *settings)
{
    /* Zero already means no pause, normal paper and no forced code; only the fields whose default
       differs are set below. */
    memset(settings, 0, sizeof *settings);
    settings->port_opens = true;
    strcpy(settings->serial, DEFAULT_SERIAL);
    settings->connected = true;
}

/* Writes each function with an empty value, which read_forced_code reads back as not forced. */
static void put_function_keys(struct korv_writer *ini)
{
    for (int function = 0; function < KORV_FUNCTION_COUNT; ++function)
        korv_put(ini, "%s =\n", korv_function_name((enum korv_function)function));
}

static bool write_default_settings(const struct korv_folder *config)
{
    /* Half of SETTINGS_SIZE_MAX, so whatever fits here also fits the buffer that read_settings
       reads into. */
    char text[8192];
    struct korv_writer ini;
    korv_start_writing(&ini, text, sizeof text);
    korv_put(&ini, "%s%s", korv_text_file_start, default_settings_head);
    put_function_keys(&ini);
    korv_put(&ini, "%s", default_settings_after_head);
    put_function_keys(&ini);
    /* A text cut short by the buffer is never stored: the overflow test comes before the
       replacement. */
    return !ini.overflowed && korv_replace_file_alone(config, KORV_SETTINGS_FILE, text, ini.length);
}

/* Takes a whole decimal number that fits an int: "-6" gives -6, while "" (no digits) and "6a"
   (text left over) are refused. 3000000000 fails the INT_MAX test where long has 64 bits, and sets
   ERANGE where it has 32. On failure *code keeps its value. */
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

/* Exactly "0" or "1"; an empty value or "01" is an error, not false. */
static bool parse_flag(const char *value, bool *flag)
{
    if (strcmp(value, "0") != 0 && strcmp(value, "1") != 0)
        return false;
    *flag = value[0] == '1';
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
        /* Another port name is a valid setting, not a syntax error: it only clears port_opens. */
        settings->port_opens = strcmp(value, "virtual") == 0;
        return true;
    case KEY_SERIAL:
        /* The length must be checked before the copy, since strcpy has no bound of its own. */
        if (!korv_is_text(value, 1, KORV_SERIAL_MAX))
            return false;
        strcpy(settings->serial, value);
        return true;
    case KEY_CONNECTED:
        return parse_flag(value, &settings->connected);
    case KEY_PAUSE:
        /* The number is stored before its range is checked, so a refused pause stays in the
           settings; the false result makes the load fail. */
        return parse_code(value, &settings->pause_ms) && settings->pause_ms >= 0 &&
               settings->pause_ms <= KORV_PAUSE_MAX_MS;
    case KEY_LOW_PAPER:
        return parse_flag(value, &settings->low_paper);
    default:
        return false;
    }
}

/* An empty value clears *forced and leaves *code alone; "-6" sets *forced and stores -6. "abc"
   also sets *forced but returns false, which refuses the file. */
static bool read_forced_code(bool *forced, int *code, const char *value)
{
    *forced = value[0] != '\0';
    return value[0] == '\0' || parse_code(value, code);
}

static bool on_section(struct reading *reading, const char *name)
{
    int section = find_name(section_names, SECTION_COUNT, name);
    /* An unknown name stores -1 here and returns false. on_pair uses this field as an index, so no
       pair may follow a refused section. */
    reading->section = (enum section)section;
    return first_time(reading->section_seen, section);
}

static bool on_pair(struct reading *reading, const char *key, const char *value)
{
    if (reading->section == SECTION_PRINTER) {
        int index = find_name(printer_key_names, PRINTER_KEY_COUNT, key);
        /* first_time runs first and refuses -1, so the cast only sees a known key. */
        return first_time(reading->printer_key_seen, index) &&
               read_printer_key(reading->settings, (enum printer_key)index, value);
    }
    int function = korv_find_function(key);
    if (!first_time(reading->function_seen[reading->section], function))
        return false;
    struct korv_settings *settings = reading->settings;
    if (reading->section == SECTION_RETURNS_AFTER)
        return read_forced_code(&settings->code_after_forced[function],
                                &settings->code_after[function], value);
    return read_forced_code(&settings->code_forced[function], &settings->forced_code[function],
                            value);
}

static bool on_line(void *user, const char *section, const char *key, const char *value)
{
    /* A NULL key marks a section header; otherwise the line is a pair belonging to the last
       header. */
    return key == NULL ? on_section(user, section) : on_pair(user, key, value);
}

static int parse_settings(struct korv_settings *settings, const char *text, size_t size)
{
    struct reading reading = {.settings = settings};
    return korv_read_ini(text, size, on_line, &reading) ? KORVFI32_OK : KORVFI32_SETTINGS_ERROR;
}

/* The default ini is written under the config folder's lock, read anew once it is held: a
 * caller that waited finds the file another one wrote, and none writes over it. The lock is
 * the state folder's when both are one folder: already held, or already waited for in vain. */
static int write_default_once(struct korv_settings *settings, const struct korv_folder *config,
                              const struct korv_folder *state, enum korv_lock_result state_lock,
                              char *text, size_t capacity)
{
    bool one_folder = korv_same_folder(config, state);
    if (one_folder && state_lock == KORV_LOCK_BUSY)
        return KORVFI32_PRINTER_HUNG;
    bool already_held = one_folder && state_lock == KORV_LOCK_HELD;
    intptr_t lock;
    if (!already_held && korv_lock_folder(config, &lock) != KORV_LOCK_HELD)
        return KORVFI32_SETTINGS_ERROR;
    size_t size = 0;
    int result = KORVFI32_SETTINGS_ERROR;
    switch (korv_read_file(config, KORV_SETTINGS_FILE, text, capacity, &size)) {
    case KORV_READ_MISSING:
        result = write_default_settings(config) ? KORVFI32_OK : KORVFI32_SETTINGS_ERROR;
        break;
    case KORV_READ_DONE:
        result = parse_settings(settings, text, size);
        break;
    case KORV_READ_FAILED:
        break;
    }
    if (!already_held)
        korv_unlock_folder(lock);
    return result;
}

static int read_settings(struct korv_settings *settings, const struct korv_folder *config,
                         const struct korv_folder *state, enum korv_lock_result state_lock)
{
    char text[SETTINGS_SIZE_MAX];
    size_t size = 0;
    switch (korv_read_file(config, KORV_SETTINGS_FILE, text, sizeof text, &size)) {
    case KORV_READ_DONE:
        return parse_settings(settings, text, size);
    case KORV_READ_MISSING:
        return write_default_once(settings, config, state, state_lock, text, sizeof text);
    case KORV_READ_FAILED:
        break;
    }
    return KORVFI32_SETTINGS_ERROR;
}

int korv_load_settings(struct korv_settings *settings, const struct korv_folder *state,
                       enum korv_lock_result state_lock)
{
    set_defaults(settings);
    char path[KORV_PATH_SIZE];
    struct korv_folder config;
    if (!korv_config_folder(path, sizeof path) || !korv_open_folder(path, &config))
        return KORVFI32_SETTINGS_ERROR;
    int result = read_settings(settings, &config, state, state_lock);
    korv_close_folder(&config);
    return result;
}
