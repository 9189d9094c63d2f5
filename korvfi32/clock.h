/* The printer's clock is the system clock moved by a stored offset, so that it keeps running
 * between calls without anything staying in memory. */
#ifndef KORV_CLOCK_H
#define KORV_CLOCK_H

#include <stdbool.h>
#include <time.h>

/* Reads "ddmmyyhhMMss" (years 00-99 are 2000-2099) as local time; false unless it is exactly
 * twelve digits naming a real date and time. */
bool korv_parse_clock(const char *text, time_t *instant);

/* The printer's clock takes only 2000-2099 and the system clock is taken to lie in 1970-2099,
 * so no offset between them is longer than 1970-2100 plus a day of time zones. */
#define KORV_CLOCK_OFFSET_MAX (4102444800LL + 86400)

/* An offset that the printer's clock could have been set to. */
bool korv_is_clock_offset(long long offset);

/* The printer's local date and time now. */
bool korv_printer_time(long long clock_offset, struct tm *printer_time);

#endif
