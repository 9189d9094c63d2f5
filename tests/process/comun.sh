# Sourced by the process tests: a temporary folder, removed at the end with the program and the
# display still running, a way to fail, an X display of the test's own, espera_ventana
# (scripts/ventana.sh) and acepta_caja.
temporal="$(mktemp -d)"
limpia() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$temporal"
}
trap limpia EXIT
falla() { echo "FAIL: $*" >&2; exit 1; }

# In a UTF-8 locale every Debian has, whatever the caller's: outside one xprop escapes the
# captions' accents, and the programs started inherit it.
export LC_ALL=C.UTF-8
unset LANGUAGE
# A session of the test's own: the program allows one copy per session.
export XDG_RUNTIME_DIR="$temporal/sesion"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One Xvfb starts at a time: two that choose a display together can take one lock file for a
# stale one, delete it, and share the display, each test then seeing the other's windows.
abre_pantalla() {
    local turno
    exec {turno}>"${TMPDIR:-/tmp}/fiscalizador-xvfb.lock"
    flock -w 60 "$turno"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$temporal/pantalla" 2>/dev/null \
        {turno}>&- &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$temporal/pantalla" ] && break; sleep 0.1; done
    exec {turno}>&-
    export DISPLAY=":$(cat "$temporal/pantalla")"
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
