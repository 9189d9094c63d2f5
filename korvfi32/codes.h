/* Return codes shared by the entry points. */
#ifndef KORV_CODES_H
#define KORV_CODES_H

#define KORV_OK 1
#define KORV_COMMUNICATION_ERROR 0
#define KORV_EXECUTION_ERROR (-1)
#define KORV_INVALID_PARAMETER (-2)
#define KORV_SETTINGS_ERROR (-4)
#define KORV_PORT_ERROR (-5)
#define KORV_PRINTER_HUNG (-6)
#define KORV_FILE_ERROR (-8)
#define KORV_ALREADY_DONE (-26)
/* The status bytes were not clean after the command: paper near its end, say. */
#define KORV_STATUS_WARNING (-27)

#endif
