#include "paper.h"

#include "clock.h"
#include "commit.h"
#include "korvfi32.h"
#include "platform.h"
#include "writer.h"

#include <stdlib.h>
#include <time.h>

#define PAPER_FILE "papel.txt"
#define SEPARATOR "================================================"
/* Far above the longest report: four header lines and sixteen rates. */
#define REPORT_SIZE_MAX 2048

static void print_clock(struct korv_writer *paper, const struct korv_memory *memory)
{
    struct tm printer_time;
    /* This text stays in place when the printer's time cannot be worked out, so the report is
       still printed. */
    char stamp[48] = "FECHA Y HORA: desconocidas";
    if (korv_printer_time(memory->clock_offset, &printer_time))
        strftime(stamp, sizeof stamp, "FECHA: %d/%m/%Y  HORA: %H:%M:%S", &printer_time);
    korv_put(paper, "%s\n", stamp);
}

static void print_rates(struct korv_writer *paper, const struct korv_memory *memory)
{
    if (memory->rate_count == 0) {
        korv_put(paper, "ALICUOTAS: ninguna\n");
        return;
    }
    korv_put(paper, "ALICUOTAS:\n");
    for (int i = 0; i < memory->rate_count; ++i) {
        /* "0700" becomes 700, printed as 7.00; atoi reads decimal, so the leading zero does no
           harm. */
        int hundredths = atoi(memory->rates[i]);
        korv_put(paper, "  T%-2d %3d.%02d %%\n", i + 1, hundredths / 100, hundredths % 100);
    }
}

static void print_x_report(struct korv_writer *paper, const struct korv_settings *settings,
                           const struct korv_memory *memory)
{
    korv_put(paper, "%s\n", SEPARATOR);
    for (int i = 0; i < KORV_HEADER_LINES; ++i)
        korv_put(paper, "%s\n", memory->header[i]);
    /* Nineteen blanks centre the nine-letter title on 48 columns: (48 - 9) / 2, rounded down. */
    korv_put(paper, "%19s%s\n", "", "LECTURA X");
    print_clock(paper, memory);
    if (memory->ruc[0] == '\0')
        korv_put(paper, "RUC: (sin fiscalizar)\n");
    else
        korv_put(paper, "RUC: %s  DV: %s\n", memory->ruc, memory->dv);
    korv_put(paper, "SERIE: %s\n", settings->serial);
    print_rates(paper, memory);
    korv_put(paper, "%s\n", SEPARATOR);
}

int korv_print_x_report(const struct korv_folder *state, const struct korv_settings *settings,
                        const struct korv_memory *memory)
{
    char report[REPORT_SIZE_MAX];
    struct korv_writer paper;
    korv_start_writing(&paper, report, sizeof report);
    print_x_report(&paper, settings, memory);
    if (paper.overflowed || !korv_append_file(state, PAPER_FILE, report, paper.length))
        return KORVFI32_FILE_ERROR;
    return KORVFI32_OK;
}
