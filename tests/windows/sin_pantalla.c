/* Runs a test program under Wine on Qt's offscreen platform, with Qt Test's output and Qt's
 * messages on the standard streams rather than the debugger (there is no console window).
 * Wine keeps the Linux environment's QT_* variables from Windows programs, hence this launcher:
 * sin_pantalla.exe PROGRAM [ARGUMENTS...] */
#include <windows.h>

/* Our own command line less its first word, quoted or not, is the program's. */
static wchar_t *command_after_first_word(wchar_t *line)
{
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"')
            ++line;
        if (*line == L'"')
            ++line;
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

/* Qt's offscreen platform reads fonts from a folder; Windows keeps them in its own. */
static void set_font_folder(void)
{
    wchar_t folder[MAX_PATH + 8];
    UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    lstrcatW(folder, L"\\Fonts");
    SetEnvironmentVariableW(L"QT_QPA_FONTDIR", folder);
}

int main(void)
{
    wchar_t *command = command_after_first_word(GetCommandLineW());
    if (*command == L'\0')
        return 2;
    SetEnvironmentVariableW(L"QT_QPA_PLATFORM", L"offscreen");
    SetEnvironmentVariableW(L"QT_FORCE_STDERR_LOGGING", L"1");
    set_font_folder();
    STARTUPINFOW startup = {.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process))
        return 3;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)status;
}
