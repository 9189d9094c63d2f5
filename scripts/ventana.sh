# Sourced by the scripts and tests that drive a real window: inicia_xvfb FILE SCREEN starts an X
# display of their own, and espera_ventana NAME [SECONDS] prints
# the first visible window whose name matches NAME, waited for up to SECONDS (20 by default),
# and fails when none appears. xdotool gives up at an X error when a window it walks vanishes
# meanwhile, as Wine's short-lived ones do: it is asked again rather than trusted to wait.
espera_ventana() {
    local encontrada intentos=$(( ${2:-20} * 10 ))
    for _ in $(seq "$intentos"); do
        # None found yet is no failure, also under set -e.
        encontrada=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$encontrada" ] && { echo "$encontrada"; return 0; }
        sleep 0.1
    done
    return 1
}

# Starts Xvfb with the screen given (WIDTHxHEIGHTxDEPTH), leaves its process in xvfb_pid and its
# display's number in FILE, and fails when it never gives one. The display is the user's: only a
# client holding its cookie, in XAUTHORITY (FILE.autoridad, exported), may connect. It never
# resets: a reset when its last client leaves, as the X server does by default, refuses the
# clients that connect meanwhile, and a program refused its display aborts. One starts at a time
# for each user: two that choose a display together were seen to end on one, a program then
# meeting the other's server.
inicia_xvfb() {
    local fichero="$1" carpeta cerrojo galleta turno=""
    carpeta=$(carpeta_del_usuario) || return 1
    cerrojo="$carpeta/xvfb.lock"
    { exec {turno}>"$cerrojo"; } 2>/dev/null || true
    if [ -z "$turno" ] || ! flock -w 60 "$turno"; then
        echo "Could not take the lock $cerrojo within 60 s, which keeps two displays of" \
            "$(id -un)'s from starting together" >&2
        [ -z "$turno" ] || exec {turno}>&-
        return 1
    fi
    export XAUTHORITY="$fichero.autoridad"
    galleta=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    # The server takes every cookie of the file, whatever its display; clients look for theirs.
    : >"$XAUTHORITY"
    xauth -q -f "$XAUTHORITY" add :0 . "$galleta"
    Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp -noreset -auth "$XAUTHORITY" \
        3>"$fichero" 2>/dev/null {turno}>&- &
    xvfb_pid=$!
    # Xvfb writes its display's number once it is ready; should it end first, it never will.
    for _ in $(seq 100); do
        [ -s "$fichero" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    exec {turno}>&-
    [ -s "$fichero" ] || return 1
    xauth -q -f "$XAUTHORITY" add ":$(cat "$fichero")" . "$galleta"
}

source "$(dirname "${BASH_SOURCE[0]}")/propia.sh"
