/* Prints the title of the window in the foreground, in UTF-8; an empty line when there is none. */
#include <stdio.h>
#include <windows.h>

int main(void)
{
    HWND ventana = GetForegroundWindow();
    wchar_t titulo[256] = L"";
    if (ventana != NULL)
        GetWindowTextW(ventana, titulo, 256);
    char utf8[1024];
    WideCharToMultiByte(CP_UTF8, 0, titulo, -1, utf8, sizeof utf8, NULL, NULL);
    printf("%s\n", utf8);
    return 0;
}
