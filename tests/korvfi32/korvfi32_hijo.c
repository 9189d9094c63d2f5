/* A second program using the virtual printer, for the tests that kill or stop one:
 *   korvfi32_hijo cliche ROUND      reprograms the header for ever ("RONDA r\nPASO s\n"),
 *                                   writing one byte once the first header is stored
 *   korvfi32_hijo fiscaliza         writes one byte, then fiscalizes the printer
 *   korvfi32_hijo tasas PROGRAM     writes one byte, then programs the four rates
 *                                   PROGRAM i 00, i from 0 to 3
 *   korvfi32_hijo retiene FOLDER    holds the printer kept in FOLDER as every call does,
 *                                   writes one byte, then stops for good
 * and these, which write one byte, then wait for one on their input so that several start
 * their calls at once:
 *   korvfi32_hijo martilla SECONDS  calls for SECONDS, in a tight loop, functions that read and
 *                                   one that saves; writes the first answer other than 1
 *   korvfi32_hijo primera           reads the serial, and writes the answer
 *   korvfi32_hijo identidad RUC     fiscalizes the printer as RUC, and writes the answer
 * It exits with 0 when every call returned 1. */
#define _DEFAULT_SOURCE

#include "korvfi32/korvfi32.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#endif

static void say_ready(void)
{
    fputc('x', stdout);
    fflush(stdout);
}

static int reprogram_header(int round)
{
    for (int step = 0;; ++step) {
        char text[64];
        snprintf(text, sizeof text, "RONDA %d\nPASO %d\n", round, step);
        if (Korvelan_FI_ProgramaClicheMFD(text) != 1)
            return 1;
        if (step == 0)
            say_ready();
    }
}

static int fiscalize(void)
{
    say_ready();
    return Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE") == 1 ? 0 : 1;
}

static int program_rates(int program)
{
    say_ready();
    int failed = 0;
    for (int i = 0; i < 4; ++i) {
        char rate[8];
        snprintf(rate, sizeof rate, "%d%d00", program, i);
        failed |= Korvelan_FI_ProgramaAlicuota(rate, 0) != 1;
    }
    return failed;
}

static void wait_for_go(void)
{
    fgetc(stdin);
}

static int answer(int code)
{
    printf("%d\n", code);
    fflush(stdout);
    return code == 1 ? 0 : 1;
}

static int hammer(int seconds)
{
    say_ready();
    wait_for_go();
    time_t end = time(NULL) + seconds;
    char serial[KORVFI32_SERIAL_CAPACITY + 1];
    char cgc[KORVFI32_CGC_CAPACITY + 1];
    char ie[KORVFI32_IE_CAPACITY + 1];
    while (time(NULL) < end) {
        int codes[] = {
            Korvelan_FI_NumeroSerieMFD(serial),
            Korvelan_FI_CGC_IE(cgc, ie),
            Korvelan_FI_ProgramaAlicuota("0700", 0),
            Korvelan_FI_ProgramaClicheMFD("MARTILLO\n"),
        };
        for (size_t i = 0; i < sizeof codes / sizeof codes[0]; ++i) {
            if (codes[i] != 1)
                return answer(codes[i]);
        }
    }
    return answer(1);
}

static int first_call(void)
{
    say_ready();
    wait_for_go();
    char serial[KORVFI32_SERIAL_CAPACITY + 1];
    return answer(Korvelan_FI_NumeroSerieMFD(serial));
}

static int fiscalize_as(const char *ruc)
{
    say_ready();
    wait_for_go();
    return answer(Korvelan_FI_RUCDV(ruc, "45", "CLAVE"));
}

/* The lock every call takes: a mutex named after the state folder's identity (volume serial
 * number and file index) on Windows, flock on the folder elsewhere. */
static int hold_printer(const char *folder)
{
#ifdef _WIN32
    HANDLE opened = CreateFileA(folder, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                NULL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    BY_HANDLE_FILE_INFORMATION identity;
    if (opened == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(opened, &identity))
        return 1;
    CloseHandle(opened);
    char name[64];
    snprintf(name, sizeof name, "Local\\korvfi32-%08lx-%08lx%08lx",
             (unsigned long)identity.dwVolumeSerialNumber, (unsigned long)identity.nFileIndexHigh,
             (unsigned long)identity.nFileIndexLow);
    HANDLE mutex = CreateMutexA(NULL, FALSE, name);
    if (mutex == NULL || WaitForSingleObject(mutex, INFINITE) != WAIT_OBJECT_0)
        return 1;
    say_ready();
    SuspendThread(GetCurrentThread());
#else
    int lock = open(folder, O_RDONLY | O_DIRECTORY);
    if (lock < 0 || flock(lock, LOCK_EX) != 0)
        return 1;
    say_ready();
    raise(SIGSTOP);
#endif
    return 0;
}

int main(int argc, char **argv)
{
    const char *job = argc > 1 ? argv[1] : "";
    const char *argument = argc > 2 ? argv[2] : "0";
    if (strcmp(job, "cliche") == 0)
        return reprogram_header(atoi(argument));
    if (strcmp(job, "fiscaliza") == 0)
        return fiscalize();
    if (strcmp(job, "tasas") == 0)
        return program_rates(atoi(argument));
    if (strcmp(job, "retiene") == 0)
        return hold_printer(argument);
    if (strcmp(job, "martilla") == 0)
        return hammer(atoi(argument));
    if (strcmp(job, "primera") == 0)
        return first_call();
    if (strcmp(job, "identidad") == 0)
        return fiscalize_as(argument);
    return 2;
}
