/* korvfi32.ini: the virtual device's knobs, read anew at every call. */
#ifndef KORV_SETTINGS_H
#define KORV_SETTINGS_H

#include "functions.h"
#include "korvfi32.h"
#include "platform.h"

#include <stdbool.h>

#define KORV_SETTINGS_FILE "korvfi32.ini"
#define KORV_SERIAL_MAX KORVFI32_SERIAL_CAPACITY
/* A minute: far beyond any real printer's answer. */
#define KORV_PAUSE_MAX_MS 60000

struct korv_settings
{
    bool port_opens;
    char serial[KORV_SERIAL_MAX + 1];
    bool connected;
    /* Before each call, as a real printer takes over its serial link. */
    int pause_ms;
    /* A roll near its end: a call that would answer 1 does its work and answers -27. */
    bool low_paper;
    bool code_forced[KORV_FUNCTION_COUNT];
    int forced_code[KORV_FUNCTION_COUNT];
    /* Answered after the work is done, as when the answer carried a warning or was lost. */
    bool code_after_forced[KORV_FUNCTION_COUNT];
    int code_after[KORV_FUNCTION_COUNT];
};

/* Reads the ini, writing one with the defaults first when it is missing. state is the state
 * folder as the call opened it (its handle -1 when it could not), state_lock what locking it
 * gave. KORVFI32_OK; KORVFI32_PRINTER_HUNG when the ini is missing from the state folder, whose
 * lock another call keeps; else KORVFI32_SETTINGS_ERROR when it cannot be read, parsed or written.
 */
int korv_load_settings(struct korv_settings *settings, const struct korv_folder *state,
                       enum korv_lock_result state_lock);

#endif
