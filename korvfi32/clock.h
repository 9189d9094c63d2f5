/* The printer's clock is the system clock moved by a stored offset, so that it keeps running
 * between calls without anything staying in memory. */
#ifndef KORV_CLOCK_H
#define KORV_CLOCK_H

#include <stdbool.h>
#include <time.h>

/* Reads "ddmmyyhhMMss" (years 00-99 are 2000-2099) as local time; false unless it is exactly
 * twelve digits naming a real date and time. */
bool korv_parse_clock(const char *text, time_t *instant);

/* The printer's local date and time now. */
bool korv_printer_time(long long clock_offset, struct tm *printer_time);

#endif
