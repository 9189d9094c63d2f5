/* The twelve entry points. Each one reads the settings and the fiscal memory afresh, checks in
 * a fixed order (settings, port, connection, forced code, memory, arguments), then acts while
 * holding the printer, and answers what the ini makes a done call answer. */
#include "korvfi32.h"

#include "clock.h"
#include "functions.h"
#include "memory.h"
#include "paper.h"
#include "pause.h"
#include "platform.h"
#include "settings.h"
#include "text.h"

#include <string.h>

struct call
{
    enum korv_function function;
    struct korv_settings settings;
    struct korv_memory memory;
    /* Opened once, checked, and locked; every file of the call is reached through it. */
    struct korv_folder state;
    enum korv_lock_result lock_result;
    intptr_t lock;
    int result;
};

static bool stop(struct call *call, int result)
{
    call->result = result;
    return false;
}

/* The state folder is made first, since the printer is held by locking it. */
static enum korv_lock_result hold_printer(struct korv_folder *state, intptr_t *lock)
{
    char path[KORV_PATH_SIZE];
    state->handle = -1;
    if (!korv_state_folder(path, sizeof path) || !korv_open_folder(path, state))
        return KORV_LOCK_FAILED;
    return korv_lock_folder(state, lock);
}

/* The checks every function shares; false when the call must end with call->result. */
static bool begin(enum korv_function function, struct call *call)
{
    call->function = function;
    /* Held from the start, so that the whole call sees one printer; failing to get it counts
     * as an unreadable memory, another call holding it for too long as a hung printer. */
    call->lock_result = hold_printer(&call->state, &call->lock);
    int settings_result = korv_load_settings(&call->settings, &call->state, call->lock_result);
    if (settings_result != KORVFI32_OK)
        return stop(call, settings_result);
    /* Every call takes its time, a refused one too: an unplugged printer answers only when
     * the link times out. */
    korv_pause(call->settings.pause_ms);
    if (!call->settings.port_opens)
        return stop(call, KORVFI32_PORT_ERROR);
    if (!call->settings.connected)
        return stop(call, KORVFI32_COMMUNICATION_ERROR);
    /* A forced 1 is the normal answer, so the function goes on as normal. */
    if (call->settings.code_forced[function] && call->settings.forced_code[function] != KORVFI32_OK)
        return stop(call, call->settings.forced_code[function]);
    if (call->lock_result != KORV_LOCK_HELD)
        return stop(call, call->lock_result == KORV_LOCK_BUSY ? KORVFI32_PRINTER_HUNG
                                                              : KORVFI32_EXECUTION_ERROR);
    int memory_result = korv_load_memory(&call->state, &call->memory);
    if (memory_result != KORVFI32_OK)
        return stop(call, memory_result);
    return true;
}

/* Only a call that did its work answers otherwise afterwards: one that failed says why. */
static int answer_after_work(const struct call *call)
{
    if (call->result != KORVFI32_OK)
        return call->result;
    if (call->settings.code_after_forced[call->function])
        return call->settings.code_after[call->function];
    return call->settings.low_paper ? KORVFI32_STATUS_WARNING : KORVFI32_OK;
}

static int end(struct call *call)
{
    call->result = answer_after_work(call);
    if (call->lock_result == KORV_LOCK_HELD)
        korv_unlock_folder(call->lock);
    korv_close_folder(&call->state);
    return call->result;
}

static int read_identity(const struct call *call, char *cgc, char *ie)
{
    if (cgc == NULL || ie == NULL)
        return KORVFI32_INVALID_PARAMETER;
    korv_fill_answer(cgc, KORVFI32_CGC_CAPACITY, call->memory.ruc);
    korv_fill_answer(ie, KORVFI32_IE_CAPACITY, call->memory.dv);
    return KORVFI32_OK;
}

static int read_serial(const struct call *call, char *serial)
{
    if (serial == NULL)
        return KORVFI32_INVALID_PARAMETER;
    korv_fill_answer(serial, KORVFI32_SERIAL_CAPACITY, call->settings.serial);
    return KORVFI32_OK;
}

static int read_header(const struct call *call, char *header)
{
    if (header == NULL)
        return KORVFI32_INVALID_PARAMETER;
    char padded[KORV_HEADER_LINES * KORV_LINE_MAX + 1];
    for (int i = 0; i < KORV_HEADER_LINES; ++i)
        korv_fill_answer(padded + i * KORV_LINE_MAX, KORV_LINE_MAX, call->memory.header[i]);
    korv_fill_answer(header, KORVFI32_HEADER_CAPACITY, padded);
    return KORVFI32_OK;
}

static int set_clock(struct call *call, const char *text, int flag)
{
    time_t instant;
    if (flag != 0 || !korv_parse_clock(text, &instant))
        return KORVFI32_INVALID_PARAMETER;
    long long offset = (long long)instant - (long long)time(NULL);
    /* Only with a system clock beyond 2099, but such an offset would read back as corrupt. */
    if (!korv_is_clock_offset(offset))
        return KORVFI32_EXECUTION_ERROR;
    call->memory.clock_offset = offset;
    return korv_save_memory(&call->state, &call->memory);
}

static int fiscalize(struct call *call, const char *ruc, const char *dv, const char *key)
{
    /* Write-once: a fiscalized printer refuses any identity, valid or not. */
    if (call->memory.ruc[0] != '\0')
        return KORVFI32_ALREADY_DONE;
    if (!korv_is_text(ruc, 1, KORV_RUC_MAX) || korv_is_blank(ruc) ||
        !korv_is_text(dv, 0, KORV_DV_MAX) || !korv_is_text(key, 0, KORV_KEY_MAX))
        return KORVFI32_INVALID_PARAMETER;
    strcpy(call->memory.ruc, ruc);
    strcpy(call->memory.dv, dv);
    strcpy(call->memory.key, key);
    return korv_save_memory(&call->state, &call->memory);
}

static int name_receipt(struct call *call, int number, const char *name)
{
    if (number < 1 || number > KORV_RECEIPTS || !korv_is_text(name, 1, KORV_LINE_MAX))
        return KORVFI32_INVALID_PARAMETER;
    strcpy(call->memory.receipt_names[number - 1], name);
    return korv_save_memory(&call->state, &call->memory);
}

static int set_currency(struct call *call, const char *symbol)
{
    if (!korv_is_text(symbol, 1, KORV_CURRENCY_MAX))
        return KORVFI32_INVALID_PARAMETER;
    strcpy(call->memory.currency, symbol);
    return korv_save_memory(&call->state, &call->memory);
}

static int add_rate(struct call *call, const char *rate, int flag)
{
    if (!korv_is_digits(rate, KORV_RATE_DIGITS) || (flag != 0 && flag != 1))
        return KORVFI32_INVALID_PARAMETER;
    if (korv_has_rate(&call->memory, rate))
        return KORVFI32_OK;
    if (call->memory.rate_count == KORV_RATES_MAX)
        return KORVFI32_EXECUTION_ERROR;
    strcpy(call->memory.rates[call->memory.rate_count++], rate);
    return korv_save_memory(&call->state, &call->memory);
}

static int set_z_report_automatic(struct call *call, int flag)
{
    if (flag != 0 && flag != 1)
        return KORVFI32_INVALID_PARAMETER;
    call->memory.z_report_automatic = flag == 0;
    return korv_save_memory(&call->state, &call->memory);
}

static int set_z_report_hour(struct call *call, const char *hour)
{
    if (!korv_is_digits(hour, KORV_HOUR_DIGITS) || strcmp(hour, "23") > 0)
        return KORVFI32_INVALID_PARAMETER;
    strcpy(call->memory.z_report_hour, hour);
    return korv_save_memory(&call->state, &call->memory);
}

/* Splits "line\nline\n..." into at most four lines of at most 48 bytes; the last line feed
 * is optional. */
static bool split_header(const char *text, char lines[KORV_HEADER_LINES][KORV_LINE_MAX + 1])
{
    if (text == NULL)
        return false;
    memset(lines, 0, KORV_HEADER_LINES * (KORV_LINE_MAX + 1));
    int line = 0;
    size_t column = 0;
    for (const unsigned char *byte = (const unsigned char *)text; *byte != '\0'; ++byte) {
        if (line == KORV_HEADER_LINES)
            return false;
        if (*byte == '\n') {
            ++line;
            column = 0;
            continue;
        }
        if (korv_is_control(*byte) || column == KORV_LINE_MAX)
            return false;
        lines[line][column++] = (char)*byte;
    }
    return true;
}

static int set_header(struct call *call, const char *text)
{
    char lines[KORV_HEADER_LINES][KORV_LINE_MAX + 1];
    if (!split_header(text, lines))
        return KORVFI32_INVALID_PARAMETER;
    memcpy(call->memory.header, lines, sizeof lines);
    return korv_save_memory(&call->state, &call->memory);
}

int KORVFI32_CALL Korvelan_FI_CGC_IE(char *cgc, char *ie)
{
    struct call call;
    if (begin(KORV_Korvelan_FI_CGC_IE, &call))
        call.result = read_identity(&call, cgc, ie);
    return end(&call);
}

int KORVFI32_CALL Korvelan_FI_NumeroSerieMFD(char *serial)
{
    struct call call;
    if (begin(KORV_Korvelan_FI_NumeroSerieMFD, &call))
        call.result = read_serial(&call, serial);
    return end(&call);
}

int KORVFI32_CALL Korvelan_FI_ClichePropietario(char *header)
{
    struct call call;
    if (begin(KORV_Korvelan_FI_ClichePropietario, &call))
        call.result = read_header(&call, header);
    return end(&call);
}

int KORVFI32_CALL Korvelan_FI_FechaHora(const char *dateTime, int flag)
{
    struct call call;
    if (begin(KORV_Korvelan_FI_FechaHora, &call))
        call.result = set_clock(&call, dateTime, flag);
    return end(&call);
}

int KORVFI32_CALL Korvelan_FI_RUCDV(const char *ruc, const char *dv, const char *clave)
{
    struct call call;
    if (begin(KORV_Korvelan_FI_RUCDV, &call))
        call.result = fiscalize(&call, ruc, dv, clave);
    return end(&call);
}

int KORVFI32_CALL Korvelan_FI_ProgramaDescripcionCompNoFiscal(int number, const char *description)
{
    struct call call;
    if (begin(KORV_Korvelan_FI_ProgramaDescripcionCompNoFiscal, &call))
        call.result = name_receipt(&call, number, description);
    return end(&call);
}

int KORVFI32_CALL Korvelan_FI_CambiaSimboloMoneda(const char *symbol)
{
    struct call call;
    if (begin(KORV_Korvelan_FI_CambiaSimboloMoneda, &call))
        call.result = set_currency(&call, symbol);
    return end(&call);
}

int KORVFI32_CALL Korvelan_FI_ProgramaAlicuota(const char *rate, int flag)
{
    struct call call;
    if (begin(KORV_Korvelan_FI_ProgramaAlicuota, &call))
        call.result = add_rate(&call, rate, flag);
    return end(&call);
}

int KORVFI32_CALL Korvelan_FI_ActivaDesactivaReporteZAutomatico(int flag)
{
    struct call call;
    if (begin(KORV_Korvelan_FI_ActivaDesactivaReporteZAutomatico, &call))
        call.result = set_z_report_automatic(&call, flag);
    return end(&call);
}

int KORVFI32_CALL Korvelan_FI_HoraLimiteReporteZ(const char *hour)
{
    struct call call;
    if (begin(KORV_Korvelan_FI_HoraLimiteReporteZ, &call))
        call.result = set_z_report_hour(&call, hour);
    return end(&call);
}

int KORVFI32_CALL Korvelan_FI_ProgramaClicheMFD(const char *header)
{
    struct call call;
    if (begin(KORV_Korvelan_FI_ProgramaClicheMFD, &call))
        call.result = set_header(&call, header);
    return end(&call);
}

int KORVFI32_CALL Korvelan_FI_LecturaX(void)
{
    struct call call;
    if (begin(KORV_Korvelan_FI_LecturaX, &call))
        call.result = korv_print_x_report(&call.state, &call.settings, &call.memory);
    return end(&call);
}
