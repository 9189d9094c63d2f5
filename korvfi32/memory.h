/* The fiscal memory: everything the printer has been programmed with, kept in memoria.txt in
 * the state folder. Nothing stays in the process between calls. */
#ifndef KORV_MEMORY_H
#define KORV_MEMORY_H

#include "korvfi32.h"
#include "platform.h"

#include <stdbool.h>

#define KORV_RUC_MAX 25
#define KORV_DV_MAX 2
#define KORV_KEY_MAX 20
#define KORV_LINE_MAX KORVFI32_LINE_WIDTH
#define KORV_RECEIPTS 3
#define KORV_CURRENCY_MAX 4
#define KORV_RATES_MAX 16
#define KORV_RATE_DIGITS 4
#define KORV_HOUR_DIGITS 2
#define KORV_HEADER_LINES 4

struct korv_memory
{
    /* An empty ruc means the printer has not been fiscalized. */
    char ruc[KORV_RUC_MAX + 1];
    char dv[KORV_DV_MAX + 1];
    char key[KORV_KEY_MAX + 1];
    /* Printer clock minus system clock, in seconds. */
    long long clock_offset;
    char receipt_names[KORV_RECEIPTS][KORV_LINE_MAX + 1];
    char currency[KORV_CURRENCY_MAX + 1];
    /* Hundredths of a percent, four digits each, in the order they were programmed. */
    char rates[KORV_RATES_MAX][KORV_RATE_DIGITS + 1];
    int rate_count;
    bool z_report_automatic;
    /* Empty until programmed. */
    char z_report_hour[KORV_HOUR_DIGITS + 1];
    char header[KORV_HEADER_LINES][KORV_LINE_MAX + 1];
};

/* The memory of a printer that was never programmed. */
void korv_clear_memory(struct korv_memory *memory);

/* True when rate ("0700") is among the stored rates. */
bool korv_has_rate(const struct korv_memory *memory, const char *rate);

/* Reads memoria.txt in the state folder, which the caller holds. KORVFI32_OK with the stored
 * memory, or a new printer's when there is no file yet; KORVFI32_EXECUTION_ERROR when the file
 * cannot be read, is not a regular file with one link, or is not exactly a valid memory. */
int korv_load_memory(const struct korv_folder *state, struct korv_memory *memory);

/* Replaces the file atomically. KORVFI32_OK, or KORVFI32_FILE_ERROR. */
int korv_save_memory(const struct korv_folder *state, const struct korv_memory *memory);

#endif
