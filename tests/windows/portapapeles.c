/* Prints the clipboard's text in UTF-8, as a box's Ctrl+C left it; nothing when it holds none.
 * Wine's desktop of its own keeps its clipboard from the X display's. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void)
{
    if (!OpenClipboard(NULL))
        return 1;
    HANDLE datos = GetClipboardData(CF_UNICODETEXT);
    const wchar_t *texto = datos != NULL ? GlobalLock(datos) : NULL;
    if (texto != NULL) {
        int tamano = WideCharToMultiByte(CP_UTF8, 0, texto, -1, NULL, 0, NULL, NULL);
        char *utf8 = malloc((size_t)tamano);
        if (utf8 != NULL && WideCharToMultiByte(CP_UTF8, 0, texto, -1, utf8, tamano, NULL, NULL))
            fputs(utf8, stdout);
        free(utf8);
        GlobalUnlock(datos);
    }
    CloseClipboard();
    return 0;
}
