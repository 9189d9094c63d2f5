/*
 * Turns the printer's twelve digits into an instant, and an offset from the system clock back into
 * local time. Parsing first proves that every byte is a digit, which two_digits relies on.
 */
#include "clock.h"

#include "platform.h"
#include "text.h"

#define CLOCK_DIGITS 12

static int two_digits(const char *text)
{
    return (text[0] - '0') * 10 + (text[1] - '0');
}

static bool is_leap_year(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

static int days_in_month(int month, int year)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

bool korv_parse_clock(const char *text, time_t *instant)
{
    if (!korv_is_digits(text, CLOCK_DIGITS))
        return false;
    int day = two_digits(text);
    int month = two_digits(text + 2);
    int year = 2000 + two_digits(text + 4);
    int hour = two_digits(text + 6);
    int minute = two_digits(text + 8);
    int second = two_digits(text + 10);
    /* The month is checked before days_in_month uses it as an index. 29/02/24 passes since 2024 is
       a leap year; 29/02/23 is refused, as that month has 28 days. */
    if (month < 1 || month > 12 || day < 1 || day > days_in_month(month, year) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    struct tm local = {0};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    /* Lets mktime decide whether daylight saving time applies on that date. */
    local.tm_isdst = -1;
    *instant = mktime(&local);
    /* -1 as an instant falls in 1969, outside the years accepted here, so it can only mean
       failure. */
    return *instant != (time_t)-1;
}

bool korv_is_clock_offset(long long offset)
{
    return offset >= -KORV_CLOCK_OFFSET_MAX && offset <= KORV_CLOCK_OFFSET_MAX;
}

bool korv_printer_time(long long clock_offset, struct tm *printer_time)
{
    return korv_local_time(time(NULL) + (time_t)clock_offset, printer_time);
}
