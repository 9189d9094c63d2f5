// Built into the sanitized program only. The D-Bus library that Qt's platform theme loads keeps
// one allocation for the life of the process; the leak checker would fail every normal exit.
const char *__lsan_default_suppressions(void);

const char *__lsan_default_suppressions(void)
{
    return "leak:libdbus-1.so\n";
}
