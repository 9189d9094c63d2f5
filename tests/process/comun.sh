# Sourced by every process test. It gives a temporary folder (temporal), removed at the end with
# the program (pid) and the display still running; falla, which fails the test; a UTF-8 locale, a
# session and the Linux settings and state folders of the test's own; abre_pantalla, an X display
# of the test's own; lanza, which starts a program as a user would; acepta_caja; espera_ventana
# and inicia_xvfb (scripts/ventana.sh); and the title of the program's windows, titulo_principal.
temporal="$(mktemp -d)"
limpia() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$temporal"
}
trap limpia EXIT
falla() { echo "FAIL: $*" >&2; exit 1; }

# In a UTF-8 locale, whatever the caller's: outside one xprop escapes the captions' accents, and
# the programs started inherit it.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/utf8.sh"
# A session of the test's own: the program allows one copy per session.
export XDG_RUNTIME_DIR="$temporal/sesion"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The virtual printer's files and the program's record, away from the caller's.
export XDG_CONFIG_HOME="$temporal/c" XDG_STATE_HOME="$temporal/s"

titulo_principal="Fiscalizador de impresoras Korvelan"

abre_pantalla() {
    inicia_xvfb "$temporal/pantalla" 1024x768x24 || falla "Xvfb gave no display"
    export DISPLAY=":$(cat "$temporal/pantalla")"
}

# Starts the command given in the background as a user would, on that display rather than Qt's
# offscreen platform, with Wine's own diagnostics off: they would mix with the program's lines.
# env runs the command in its own place, so pid is the command's id.
lanza() {
    env -u QT_QPA_PLATFORM WINEDEBUG=-all "$@" &
    pid=$!
}

# Answers the box given with Return and waits for the program, whose exit status it leaves in
# estado.
acepta_caja() {
    xdotool windowfocus --sync "$1"
    xdotool key Return
    wait "$pid"
    estado=$?
    pid=""
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/ventana.sh"
