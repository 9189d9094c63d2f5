# Sourced by the process tests: a temporary folder, removed at the end with the program and the
# display still running, a way to fail, an X display of the test's own, and a way to wait for a
# window.
temporal="$(mktemp -d)"
limpia() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$temporal"
}
trap limpia EXIT
falla() { echo "FAIL: $*" >&2; exit 1; }

abre_pantalla() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$temporal/pantalla" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$temporal/pantalla" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$temporal/pantalla")"
}

# The first visible window whose name matches, waited for up to 20 s. xdotool gives up at an X
# error when a window it walks vanishes meanwhile, as Wine's short-lived ones do: it is asked
# again rather than trusted to wait.
espera_ventana() {
    local encontrada
    for _ in $(seq 200); do
        encontrada=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$encontrada" ] && { echo "$encontrada"; return 0; }
        sleep 0.1
    done
    return 1
}
