/* The twelve entry points of the Korvelan fiscal printer library (KORVFI32.DLL on Windows,
 * libkorvfi32.so here). Every function returns one of the codes below.
 * Text arguments are zero-terminated Windows-1252 strings; output arguments are caller-owned
 * buffers of the capacity named beside them, which the library fills in place. */
#ifndef KORVFI32_H
#define KORVFI32_H

#ifdef _WIN32
#define KORVFI32_CALL __stdcall
#ifdef KORVFI32_BUILDING
#define KORVFI32_EXPORT __declspec(dllexport)
#else
#define KORVFI32_EXPORT __declspec(dllimport)
#endif
#else
#define KORVFI32_CALL
#define KORVFI32_EXPORT __attribute__((visibility("default")))
#endif

/* The printer's print width: a header line or a receipt name has at most this many columns. */
#define KORVFI32_LINE_WIDTH 48

/* The answer buffers' capacities: the library fills this many bytes and puts a zero after them. */
#define KORVFI32_CGC_CAPACITY 18
#define KORVFI32_IE_CAPACITY 15
#define KORVFI32_SERIAL_CAPACITY 20
#define KORVFI32_HEADER_CAPACITY 155

/* The return codes. Only 1 is success; the status warning comes from a printer that did its
 * work but whose status bytes were not clean afterwards (paper near its end, a cover, a new
 * printer), with its answer buffers filled. */
#define KORVFI32_OK 1
#define KORVFI32_COMMUNICATION_ERROR 0
#define KORVFI32_EXECUTION_ERROR (-1)
#define KORVFI32_INVALID_PARAMETER (-2)
#define KORVFI32_RATE_NOT_PROGRAMMED (-3)
#define KORVFI32_SETTINGS_ERROR (-4)
#define KORVFI32_PORT_ERROR (-5)
#define KORVFI32_PRINTER_HUNG (-6)
#define KORVFI32_BANK_NOT_REGISTERED (-7)
#define KORVFI32_FILE_ERROR (-8)
#define KORVFI32_INTPOS_NOT_OPENED (-18)
#define KORVFI32_PARAMETERS_DIFFER (-19)
#define KORVFI32_CANCELLED_BY_OPERATOR (-20)
#define KORVFI32_NOT_APPROVED (-21)
#define KORVFI32_PRINT_NOT_FINISHED (-22)
#define KORVFI32_OPERATION_NOT_FINISHED (-23)
#define KORVFI32_PAYMENT_NOT_PROGRAMMED (-24)
#define KORVFI32_NON_FISCAL_TOTAL_NOT_PROGRAMMED (-25)
#define KORVFI32_ALREADY_DONE (-26)
#define KORVFI32_STATUS_WARNING (-27)
#define KORVFI32_NOTHING_TO_PRINT (-28)

#ifdef __cplusplus
extern "C" {
#endif

/* cgc: the stored taxpayer number (blank when none), KORVFI32_CGC_CAPACITY bytes;
 * ie: KORVFI32_IE_CAPACITY bytes. */
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_CGC_IE(char *cgc, char *ie);
/* serial: KORVFI32_SERIAL_CAPACITY bytes. */
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_NumeroSerieMFD(char *serial);
/* header: KORVFI32_HEADER_CAPACITY bytes, the owner header, each line padded to the 48-column
 * print width. */
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_ClichePropietario(char *header);
/* dateTime: "ddmmyyhhMMss", 24-hour clock. */
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_FechaHora(const char *dateTime, int flag);
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_RUCDV(const char *ruc, const char *dv,
                                                    const char *clave);
KORVFI32_EXPORT int KORVFI32_CALL
Korvelan_FI_ProgramaDescripcionCompNoFiscal(int number, const char *description);
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_CambiaSimboloMoneda(const char *symbol);
/* rate: four digits, hundredths of a percent ("0700" is 7 %). */
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_ProgramaAlicuota(const char *rate, int flag);
/* flag: 0 switches the automatic Z report on, 1 switches it off. */
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_ActivaDesactivaReporteZAutomatico(int flag);
/* hour: two digits, "00" to "23". */
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_HoraLimiteReporteZ(const char *hour);
/* header: lines each ended by a line feed. */
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_ProgramaClicheMFD(const char *header);
KORVFI32_EXPORT int KORVFI32_CALL Korvelan_FI_LecturaX(void);

/* Not one of the twelve, and only in the virtual printer, so a caller looks it up and may find
 * it missing: writes the full path of the ini the library reads into path, a buffer of size
 * bytes. 1 when the path fits; else 0, with path empty when size is at least 1. */
KORVFI32_EXPORT int KORVFI32_CALL korvfi32_ini_path(char *path, int size);

#ifdef __cplusplus
}
#endif

/* The same twelve names as one list, for code that resolves them at run time. */
#define KORVFI32_FUNCTIONS(X)                                                                      \
    X(Korvelan_FI_CGC_IE)                                                                          \
    X(Korvelan_FI_NumeroSerieMFD)                                                                  \
    X(Korvelan_FI_ClichePropietario)                                                               \
    X(Korvelan_FI_FechaHora)                                                                       \
    X(Korvelan_FI_RUCDV)                                                                           \
    X(Korvelan_FI_ProgramaDescripcionCompNoFiscal)                                                 \
    X(Korvelan_FI_CambiaSimboloMoneda)                                                             \
    X(Korvelan_FI_ProgramaAlicuota)                                                                \
    X(Korvelan_FI_ActivaDesactivaReporteZAutomatico)                                               \
    X(Korvelan_FI_HoraLimiteReporteZ)                                                              \
    X(Korvelan_FI_ProgramaClicheMFD)                                                               \
    X(Korvelan_FI_LecturaX)

#endif
