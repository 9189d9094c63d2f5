/* AUSENTE.DLL: a library another test library depends on, kept where Windows does not look. */
__declspec(dllexport) int ausente(void)
{
    return 1;
}
