#include "paper.h"

#include "clock.h"
#include "codes.h"
#include "paths.h"

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#define PAPER_FILE "papel.txt"
#define SEPARATOR "================================================"

static void print_clock(FILE *paper, const struct korv_memory *memory)
{
    struct tm printer_time;
    char stamp[48] = "FECHA Y HORA: desconocidas";
    if (korv_printer_time(memory->clock_offset, &printer_time))
        strftime(stamp, sizeof stamp, "FECHA: %d/%m/%Y  HORA: %H:%M:%S", &printer_time);
    fprintf(paper, "%s\n", stamp);
}

static void print_rates(FILE *paper, const struct korv_memory *memory)
{
    if (memory->rate_count == 0) {
        fprintf(paper, "ALICUOTAS: ninguna\n");
        return;
    }
    fprintf(paper, "ALICUOTAS:\n");
    for (int i = 0; i < memory->rate_count; ++i) {
        int hundredths = atoi(memory->rates[i]);
        fprintf(paper, "  T%-2d %3d.%02d %%\n", i + 1, hundredths / 100, hundredths % 100);
    }
}

static void print_x_report(FILE *paper, const struct korv_settings *settings,
                           const struct korv_memory *memory)
{
    fprintf(paper, "%s\n", SEPARATOR);
    for (int i = 0; i < KORV_HEADER_LINES; ++i)
        fprintf(paper, "%s\n", memory->header[i]);
    fprintf(paper, "%19s%s\n", "", "LECTURA X");
    print_clock(paper, memory);
    if (memory->ruc[0] == '\0')
        fprintf(paper, "RUC: (sin fiscalizar)\n");
    else
        fprintf(paper, "RUC: %s  DV: %s\n", memory->ruc, memory->dv);
    fprintf(paper, "SERIE: %s\n", settings->serial);
    print_rates(paper, memory);
    fprintf(paper, "%s\n", SEPARATOR);
}

int korv_print_x_report(const struct korv_settings *settings, const struct korv_memory *memory)
{
    char folder[KORV_PATH_SIZE];
    char path[KORV_PATH_SIZE];
    if (!korv_state_folder(folder, sizeof folder) ||
        !korv_join_path(path, sizeof path, folder, PAPER_FILE) || !korv_make_folders(folder))
        return KORV_FILE_ERROR;
    FILE *paper = fopen(path, "ab");
    if (paper == NULL)
        return KORV_FILE_ERROR;
    print_x_report(paper, settings, memory);
    bool written = fflush(paper) == 0 && !ferror(paper);
    return fclose(paper) == 0 && written ? KORV_OK : KORV_FILE_ERROR;
}
