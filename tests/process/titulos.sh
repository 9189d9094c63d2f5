#!/usr/bin/env bash
# The program started as an operator would, on a real X display, over the virtual printer: every
# box and the functions dialog carry exactly their own caption as the window system shows it
# (_NET_WM_NAME), with nothing appended, and the main window the application's title; the
# functions dialog is owned by the main window (WM_TRANSIENT_FOR).
# titulos.sh PROGRAM [LAUNCHER.exe]: with the launcher, PROGRAM is the Windows one, run by Wine.
set -uo pipefail
programa="$1"
lanzador="${2:-}"

source "$(dirname "$0")/comun.sh"

# The virtual printer's files: under LOCALAPPDATA on Windows, which Wine sets for itself unless
# the launcher says otherwise.
if [ -n "$lanzador" ]; then
    configuracion="$temporal/korvfi32"
    ejecuta=(wine "$lanzador" "LOCALAPPDATA=$(winepath -w "$temporal")" "$programa")
else
    configuracion="$temporal/c/korvfi32"
    ejecuta=(env XDG_CONFIG_HOME="$temporal/c" XDG_STATE_HOME="$temporal/s" "$programa")
fi
# A header that cannot be read shows "Error"; a clock that cannot be set shows "Atención".
mkdir -p "$configuracion"
printf '[retornos]\nKorvelan_FI_ClichePropietario = 0\nKorvelan_FI_FechaHora = -6\n' \
    >"$configuracion/korvfi32.ini"

abre_pantalla

# Its output is kept off ctest's pipes, which a program still running would hold open.
env -u QT_QPA_PLATFORM WINEDEBUG=-all "${ejecuta[@]}" >/dev/null 2>&1 &
pid=$!

titulo() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }

principal=$(espera_ventana 'Fiscalizador') || falla "no main window appeared"
[ "$(titulo "$principal")" = "Fiscalizador de impresoras Korvelan" ] ||
    falla "main window: $(titulo "$principal")"

# The one visible window besides the main one, once it has appeared.
otra_ventana() {
    for _ in $(seq 200); do
        for ventana in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
            [ "$ventana" != "$principal" ] && { echo "$ventana"; return 0; }
        done
        sleep 0.05
    done
    return 1
}

# Waits for the next box, checks its caption, answers it with the key given.
caja() {
    local esperado="$1" tecla="$2" ventana
    ventana=$(otra_ventana) || falla "no box \"$esperado\" appeared"
    [ "$(titulo "$ventana")" = "$esperado" ] ||
        falla "box \"$esperado\" reads \"$(titulo "$ventana")\""
    xdotool windowfocus --sync "$ventana" key "$tecla"
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$ventana" || return 0
        sleep 0.05
    done
    falla "box \"$esperado\" stayed open"
}

teclas() { xdotool windowfocus --sync "$principal" key "$@"; }

# With "Fiscalizar Equipo" greyed the focus starts on "Korvfi32.ini"; "Actualizar" comes after
# the key, RUC, DV, the three header fields and "Centrar texto".
teclas Tab Tab Tab Tab Tab Tab Tab Tab space
caja "Error" Return
# Over the optional line and "Otras Funciones" to the now enabled "Fiscalizar Equipo".
teclas Tab Tab Tab space
caja "Importante" Return
teclas Tab Tab
for texto in CLAVE-01 155625946-2-2016 00 "LA ESPIGA, S.A." "CALLE 50" 507-1234; do
    xdotool type --delay 5 "$texto"
    xdotool key Tab
done
teclas shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
caja "Confirmación" Return
caja "Confirmación" Return
caja "Atención" Return
caja "Información" Return
teclas shift+Tab space
# Owned by the main window, so the window system keeps it in front and gives it no taskbar
# button of its own.
funciones=$(otra_ventana) || falla "no functions dialog appeared"
xprop -id "$funciones" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$principal")\$" ||
    falla "functions dialog: $(xprop -id "$funciones" WM_TRANSIENT_FOR)"
caja "Funciones" Escape

echo "PASS: every caption exact"
