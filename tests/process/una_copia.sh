#!/usr/bin/env bash
# The program started as a user would, on a real X display, while a copy of it runs in the same
# session: one box, "El programa ya está abierto.", no second main window, a non-zero exit, and
# the first copy left running. Once that copy is killed outright (kill -9), with no chance to let
# go of its lock, the next start opens the main window as usual.
# una_copia.sh PROGRAM [LAUNCHER...], e.g. ... fiscalizador.exe wine
set -uo pipefail
programa="$1"
shift
lanzador=("$@")

source "$(dirname "$0")/comun.sh"

abre_pantalla

titulo='Fiscalizador de impresoras Korvelan'
arranca() {
    env -u QT_QPA_PLATFORM WINEDEBUG=-all XDG_CONFIG_HOME="$temporal/c" \
        XDG_STATE_HOME="$temporal/s" "${lanzador[@]}" "$programa"
}
es_principal() { xdotool getwindowgeometry "$1" | grep -q 'Geometry: 654x684$'; }

arranca >/dev/null 2>&1 &
primera=$!
principal=$(espera_ventana "^$titulo\$") || falla "the first copy showed no window"
es_principal "$principal" || falla "the first copy's window is not the main one"

arranca >/dev/null 2>"$temporal/errores" &
pid=$!
caja=""
for _ in $(seq 200); do
    caja=$(xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx "$principal" | head -n 1)
    [ -n "$caja" ] && break
    sleep 0.05
done
[ -n "$caja" ] || falla "the second start showed nothing"
sleep 0.5
ventanas=$(xdotool search --onlyvisible --name '.')
[ "$(wc -l <<<"$ventanas")" -eq 2 ] || falla "more than one window besides the first copy's"
es_principal "$caja" && falla "the second start opened a main window"
[ "$(xdotool getwindowname "$caja")" = "$titulo" ] || falla "the box is titled otherwise"
texto=$(grep -v '^QStandardPaths' "$temporal/errores" | tr -d '\r')
[ "$texto" = "El programa ya está abierto." ] || falla "unexpected message: $texto"
acepta_caja "$caja"
[ "$estado" -eq 1 ] || falla "exit status $estado for the second start"
kill -0 "$primera" 2>/dev/null || falla "the first copy ended"

{ kill -9 "$primera" && wait "$primera"; } 2>/dev/null
# On Linux the killed copy's lock file stays behind.
[ ${#lanzador[@]} -gt 0 ] || [ -e "$XDG_RUNTIME_DIR/fiscalizador.lock" ] ||
    falla "no lock file left to try"
arranca >/dev/null 2>&1 &
pid=$!
ventana=$(espera_ventana "^$titulo\$") || falla "no window after the first copy was killed"
es_principal "$ventana" || falla "a start after kill -9 did not open the main window"
echo "PASS: a second copy refused with one box, a killed one holding nothing"
