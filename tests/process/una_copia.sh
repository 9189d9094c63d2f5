#!/usr/bin/env bash
# The program started as a user would, on a real X display, while a copy of it runs in the same
# session: one box, "El programa ya está abierto.", no second main window, a non-zero exit, and
# the first copy left running; on Windows the first copy's window then comes to the front, over
# another program's. Once that copy is killed outright (kill -9), with no chance to let go of its
# lock, the next start opens the main window as usual. On Linux nothing else is written on the
# terminal.
# una_copia.sh PROGRAM [FOREGROUND.exe | sin_sesion]: with the helper that names the foreground
# window, PROGRAM is the Windows one, run by Wine; with sin_sesion, the copies are started with
# no session folder, as from a root shell, su or ssh, and share the one the program makes.
set -uo pipefail
programa="$1"
primer_plano=""
sin_sesion=""
case "${2:-}" in
sin_sesion) sin_sesion=1 ;;
*) primer_plano="${2:-}" ;;
esac

source "$(dirname "$0")/comun.sh"

# Only Linux's copies: Wine writes lines of its own.
callada() {
    [ -n "$primer_plano" ] || [ ! -s "$errores_primera" ] ||
        falla "the first copy wrote: $(cat "$errores_primera")"
}

# A copy left running would refuse the next test's start.
termina() {
    kill ${primera:-} ${bloc:-} 2>/dev/null
    limpia
}
trap termina EXIT

abre_pantalla
# The display's lock stays in the caller's temporary folder; the program gets one of the test's.
if [ -n "$sin_sesion" ]; then
    unset XDG_RUNTIME_DIR
    export TMPDIR="$temporal/tmp"
    mkdir "$TMPDIR"
    cerrojo="$TMPDIR/fiscalizador-$(id -u)/fiscalizador.lock"
else
    cerrojo="${XDG_RUNTIME_DIR:-}/fiscalizador.lock"
fi

# Straight under Wine, so that kill -9 reaches the program itself.
lanzador=()
[ -z "$primer_plano" ] || lanzador=(wine)
arranca() { lanza "${lanzador[@]}" "$programa"; }
es_principal() { xdotool getwindowgeometry "$1" | grep -q 'Geometry: 654x684$'; }
en_primer_plano() { WINEDEBUG=-all wine "$primer_plano" | tr -d '\r'; }

arranca
errores_primera=$errores
primera=$pid
principal=$(espera_ventana "^$titulo_principal\$") || falla "the first copy showed no window"
es_principal "$principal" || falla "the first copy's window is not the main one"
callada
if [ -n "$sin_sesion" ]; then
    [ "$(stat -c %a "$(dirname "$cerrojo")")" = 700 ] ||
        falla "the program's own session folder is not 0700"
fi
if [ -n "$primer_plano" ]; then
    WINEDEBUG=-all wine notepad >/dev/null 2>&1 &
    bloc=$!
    espera_ventana Notepad >/dev/null || falla "Notepad showed no window"
    [ "$(en_primer_plano)" != "$titulo_principal" ] ||
        falla "Notepad is not in front of the first copy"
fi

antes=$(xdotool search --onlyvisible --name '.')
arranca
caja=""
for _ in $(seq 200); do
    caja=$(xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vxF "$antes" | head -n 1)
    [ -n "$caja" ] && break
    sleep 0.05
done
[ -n "$caja" ] || falla "the second start showed nothing"
espera_cuenta $(($(wc -l <<<"$antes") + 1)) ||
    falla "not one window more from the second start: $ventanas"
es_principal "$caja" && falla "the second start opened a main window"
[ "$(xdotool getwindowname "$caja")" = "$titulo_principal" ] ||
    falla "the box is titled otherwise"
texto=$(tr -d '\r' <"$errores")
[ "$texto" = "El programa ya está abierto." ] || falla "unexpected message: $texto"
acepta_caja "$caja"
[ "$estado" -eq 1 ] || falla "exit status $estado for the second start"
kill -0 "$primera" 2>/dev/null || falla "the first copy ended"
if [ -n "$primer_plano" ]; then
    [ "$(en_primer_plano)" = "$titulo_principal" ] ||
        falla "the first copy is not in front: $(en_primer_plano)"
fi

{ kill -9 "$primera" && recoge "$primera"; } 2>/dev/null
primera=""
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$principal" || break
    sleep 0.05
done
xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$principal" &&
    falla "the first copy's window outlived kill -9"
# On Linux the killed copy's lock file stays behind.
[ -n "$primer_plano" ] || [ -e "$cerrojo" ] || falla "no lock file left to try"
arranca
errores_primera=$errores
ventana=$(espera_ventana "^$titulo_principal\$") ||
    falla "no window after the first copy was killed"
espera_cuenta "$(wc -l <<<"$antes")" ||
    falla "more windows than the main one after kill -9: $ventanas"
es_principal "$ventana" || falla "a start after kill -9 did not open the main window"
callada
echo "PASS: a second copy refused with one box, a killed one holding nothing"
