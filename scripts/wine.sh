# Sourced by the scripts that run the Windows build: arranca_wine FOLDER [SCREEN] starts Wine in
# a prefix of the build's own (FOLDER/wine), whatever the user's holds, with its server kept
# running and its desktop on an X display of its own (1024x768x24 unless SCREEN says otherwise),
# whose name it leaves in pantalla_wine and whose cookie in XAUTHORITY; para_wine ends them, and
# is safe to call, as a trap set beforehand, whatever was started. The server comes first:
# started by a test, Wine's services would hold ctest's pipes and ctest would never end.
# The desktop needs a display even for programs that show no window.
source "$(dirname "${BASH_SOURCE[0]}")/ventana.sh"
xvfb_wine=""
fichero_pantalla=""

arranca_wine() {
    export WINEPREFIX="$1/wine"
    mkdir -p "$WINEPREFIX"
    wineserver -k 2>/dev/null || true
    fichero_pantalla="$(mktemp)"
    local arrancada=true
    inicia_xvfb "$fichero_pantalla" "${2:-1024x768x24}" || arrancada=false
    xvfb_wine="$xvfb_pid"
    if ! $arrancada; then
        echo "Xvfb did not start, so Wine has no display: is the xvfb package installed?" >&2
        return 1
    fi
    pantalla_wine=":$(cat "$fichero_pantalla")"
    DISPLAY="$pantalla_wine" wineserver -p
    # A new prefix takes a few seconds; one that never comes up must not hold the caller.
    if ! DISPLAY="$pantalla_wine" timeout 300 wineboot --init >/dev/null 2>&1; then
        echo "Wine did not set up its prefix $WINEPREFIX within 5 minutes (wineboot --init)" >&2
        return 1
    fi
}

para_wine() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k 2>/dev/null || true
    fi
    if [ -n "$xvfb_wine" ]; then
        kill "$xvfb_wine" 2>/dev/null || true
    fi
    if [ -n "$fichero_pantalla" ]; then
        rm -f "$fichero_pantalla" "$fichero_pantalla.autoridad"
    fi
}
