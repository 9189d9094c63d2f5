/* Runs a program under Wine with some environment variables set, since Wine keeps the Linux
 * environment's QT_* variables and its own LOCALAPPDATA from Windows programs:
 *   lanzador.exe [NAME=VALUE]... PROGRAM [ARGUMENTS...]
 * Values hold no spaces or quotes. The exit status is the program's. */
#include <windows.h>

static wchar_t *skip_blanks(wchar_t *line)
{
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

static wchar_t *end_of_word(wchar_t *word)
{
    if (*word == L'"') {
        ++word;
        while (*word != L'\0' && *word != L'"')
            ++word;
        return *word == L'"' ? word + 1 : word;
    }
    while (*word != L'\0' && *word != L' ' && *word != L'\t')
        ++word;
    return word;
}

/* Sets the variable if the word is NAME=VALUE; the word is cut out of the line either way. */
static BOOL set_if_assignment(wchar_t *word, wchar_t *end)
{
    wchar_t kept = *end;
    *end = L'\0';
    wchar_t *equals = word;
    while (*equals != L'\0' && *equals != L'=' && *equals != L'"')
        ++equals;
    BOOL assignment = *equals == L'=' && equals != word;
    if (assignment) {
        *equals = L'\0';
        SetEnvironmentVariableW(word, equals + 1);
    }
    *end = kept;
    return assignment;
}

int main(void)
{
    wchar_t *line = GetCommandLineW();
    wchar_t *command = skip_blanks(end_of_word(line));
    for (wchar_t *end = end_of_word(command); *command != L'\0' && set_if_assignment(command, end);
         end = end_of_word(command))
        command = skip_blanks(end);
    if (*command == L'\0')
        return 2;

    STARTUPINFOW startup = {.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, command, NULL, NULL, TRUE, CREATE_SUSPENDED, NULL, NULL, &startup,
                        &process))
        return 3;
    /* Should this launcher be stopped, by a test's clean-up or ctest's timeout, the program ends
     * with it rather than outlive it holding ctest's pipes. */
    HANDLE job = CreateJobObjectW(NULL, NULL);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {0};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != NULL)
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    if (job != NULL)
        AssignProcessToJobObject(job, process.hProcess);
    ResumeThread(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)status;
}
