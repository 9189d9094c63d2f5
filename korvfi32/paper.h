/* papel.txt in the state folder stands for the printer's paper roll; reports are appended. */
#ifndef KORV_PAPER_H
#define KORV_PAPER_H

#include "memory.h"
#include "settings.h"

/* KORVFI32_OK, or KORVFI32_FILE_ERROR when the paper cannot be written. */
int korv_print_x_report(const struct korv_folder *state, const struct korv_settings *settings,
                        const struct korv_memory *memory);

#endif
