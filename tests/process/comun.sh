# Sourced by every process test. It gives a temporary folder (temporal), removed at the end with
# the program (pid) and the display still running; falla, which fails the test saying how each
# program started ended and what it last wrote; a UTF-8 locale, a session and the Linux settings
# and state folders of the test's own; abre_pantalla, an X display of the test's own; lanza,
# which starts a program as a user would; recoge and acepta_caja, which wait for its end;
# espera_cuenta, which waits for a number of windows; espera_ventana and inicia_xvfb
# (scripts/ventana.sh); and the title of the program's windows,
# titulo_principal.
temporal="$(mktemp -d)"
limpia() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$temporal"
}
trap limpia EXIT
falla() {
    echo "FAIL: $*" >&2
    informa >&2
    exit 1
}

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
# env runs the command in its own place, so pid is the command's id. What it writes to its
# terminal goes to files of its own, off ctest's pipes, which a program still running would hold
# open: its standard error to the file named in errores, its output beside it.
arranques=()
ordenes=()
declare -A finales=()
lanza() {
    local n=${#arranques[@]}
    errores="$temporal/errores-$n"
    env -u QT_QPA_PLATFORM WINEDEBUG=-all "$@" >"$temporal/salida-$n" 2>"$errores" &
    pid=$!
    arranques+=("$pid")
    ordenes+=("$*")
}

# Waits for the program given to end, and leaves its exit status in estado.
recoge() {
    wait "$1"
    estado=$?
    finales[$1]=$estado
}

# How the program given ended, left in fin: its exit status, the signal that ended it, or that it
# still runs. Not in a subshell, which could not wait for it.
como_termino() {
    local estado
    if [ -n "${finales[$1]:-}" ]; then
        estado=${finales[$1]}
    elif kill -0 "$1" 2>/dev/null &&
        [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" != Z ]; then
        fin="still running"
        return
    else
        wait "$1" 2>/dev/null
        estado=$?
    fi
    fin="exit status $estado"
    if [ "$estado" -gt 128 ] && kill -l "$((estado - 128))" >/dev/null 2>&1; then
        fin="ended by SIG$(kill -l "$((estado - 128))") ($fin)"
    fi
}

# Every start, how it ended, and the last lines it wrote to its terminal.
informa() {
    local i fin
    for i in "${!arranques[@]}"; do
        como_termino "${arranques[$i]}"
        echo "Start $((i + 1)), ${ordenes[$i]}: $fin"
        ultimas "$temporal/errores-$i" "standard error"
        ultimas "$temporal/salida-$i" "standard output"
    done
}

ultimas() {
    if [ -s "$1" ]; then
        echo "  its last lines on $2:"
        tail -n 15 "$1" | tr -d '\r' | sed 's/^/  | /'
    else
        echo "  nothing on $2"
    fi
}

# Answers the box given with Return and waits for the program, whose exit status it leaves in
# estado.
acepta_caja() {
    xdotool windowfocus --sync "$1"
    xdotool key Return
    recoge "$pid"
    pid=""
}

# Waits up to 5 s for the display to show exactly the number of visible windows given, and fails
# when it does not; the windows it shows are left in ventanas.
espera_cuenta() {
    for _ in $(seq 100); do
        ventanas=$(xdotool search --onlyvisible --name '.' 2>/dev/null)
        [ "$(grep -c . <<<"$ventanas")" -eq "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/ventana.sh"
