# Sourced by the scripts and tests that drive a real window: espera_ventana NAME [SECONDS] prints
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
