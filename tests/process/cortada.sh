#!/usr/bin/env bash
# The program killed after the printer took its identity, as a crash or a power cut would end it,
# then started again as an operator would: "Actualizar" says in a box that the programming was
# cut, and "Fiscalizar Equipo" completes it, so the fiscal memory holds the rates and the header.
# cortada.sh PROGRAM [LAUNCHER.exe]: with the launcher, PROGRAM is the Windows one, run by Wine
# and ended with taskkill /f.
set -uo pipefail
programa="$1"
lanzador="${2:-}"

source "$(dirname "$0")/comun.sh"

# The virtual printer's files and the program's record: under LOCALAPPDATA on Windows.
if [ -n "$lanzador" ]; then
    configuracion="$temporal/korvfi32"
    estado="$temporal/korvfi32"
    registros="$temporal/fiscalizador"
    ejecuta=(wine "$lanzador" "LOCALAPPDATA=$(winepath -w "$temporal")" "$programa")
else
    configuracion="$temporal/c/korvfi32"
    estado="$temporal/s/korvfi32"
    registros="$temporal/s/fiscalizador"
    ejecuta=(env XDG_CONFIG_HOME="$temporal/c" XDG_STATE_HOME="$temporal/s" "$programa")
fi
memoria="$estado/memoria.txt"
titulo_principal="Fiscalizador de impresoras Korvelan"
mkdir -p "$configuracion"
# The printer read at every call: slow enough, while programming, to be killed between the
# identity and the next step; quick otherwise, since keys given while it works are dropped. Its
# header cannot be read, so that a box tells when "Actualizar" is done.
velocidad() {
    printf '[impresora]\nespera = %s\n[retornos]\nKorvelan_FI_ClichePropietario = 0\n' "$1" \
        >"$configuracion/korvfi32.ini"
}
velocidad 0

abre_pantalla

arranca() {
    # Its output is kept off ctest's pipes, which a program still running would hold open.
    env -u QT_QPA_PLATFORM WINEDEBUG=-all "${ejecuta[@]}" >/dev/null 2>&1 &
    pid=$!
    principal=$(espera_ventana "$titulo_principal") || falla "no main window appeared"
}

mata() {
    if [ -n "$lanzador" ]; then
        WINEDEBUG=-all wine taskkill /f /im "$(basename "$programa")" >/dev/null 2>&1
    else
        kill -9 "$pid"
    fi
    wait "$pid" 2>/dev/null
    pid=""
    # Wine takes a moment to drop a killed program's window; the next start must not find it.
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "$titulo_principal" >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    falla "the killed program's window stayed"
}

titulo() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }

# The one visible window besides the main one, once it has appeared. Wine may show the main
# window under a second id for a moment: it is told by its title.
otra_ventana() {
    for _ in $(seq 300); do
        for ventana in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
            [ "$ventana" != "$principal" ] && [ "$(titulo "$ventana")" != "$titulo_principal" ] &&
                { echo "$ventana"; return 0; }
        done
        sleep 0.05
    done
    return 1
}

# Waits for the next box, checks its caption, answers it with Return.
caja() {
    local ventana
    ventana=$(otra_ventana) || falla "no box \"$1\" appeared ($2)"
    [ "$(titulo "$ventana")" = "$1" ] || falla "$2: a box \"$(titulo "$ventana")\" instead of \"$1\""
    xdotool windowfocus --sync "$ventana" key Return
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$ventana" || return 0
        sleep 0.05
    done
    falla "box \"$1\" stayed open"
}

teclas() { xdotool windowfocus --sync "$principal" key "$@"; }

contiene() { grep -qxF -- "$1" "$memoria" 2>/dev/null; }

arranca
# The focus starts on "Korvfi32.ini"; "Actualizar" comes after the key, RUC, DV, the three
# header fields and "Centrar texto", and "Fiscalizar Equipo" after the optional line and
# "Otras Funciones"; the key's field comes two after it.
teclas Tab Tab Tab Tab Tab Tab Tab Tab space
caja "Error" "the header read"
teclas Tab Tab Tab Tab Tab
for texto in CLAVE-01 155625946-2-2016 00 "LA ESPIGA, S.A." "CALLE 50" 507-1234; do
    xdotool type --delay 5 "$texto"
    xdotool key Tab
done
velocidad 700
teclas shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
caja "Confirmación" "the data"
caja "Confirmación" "the date"
for _ in $(seq 200); do contiene "ruc=155625946-2-2016" && break; sleep 0.05; done
mata
contiene "ruc=155625946-2-2016" || falla "the identity was never written"
contiene "alicuotas=" || falla "the rates were written before the kill: $(grep alicuotas "$memoria")"
[ "$(ls "$registros" | wc -l)" -eq 1 ] || falla "no record of the programming: $(ls -la "$registros")"

velocidad 0
arranca
teclas Tab Tab Tab Tab Tab Tab Tab Tab space
caja "Error" "the header read"
caja "Información" "the cut programming"
teclas Tab Tab Tab space
caja "Confirmación" "the completion"
caja "Información" "the closing box"
contiene "alicuotas=0700,1000,1500" || falla "rates: $(grep alicuotas "$memoria")"
contiene "moneda=B/" || falla "currency: $(grep moneda "$memoria")"
contiene "cliche1=LA ESPIGA, S.A." || falla "header: $(grep cliche1 "$memoria")"
contiene "cliche3=507-1234" || falla "header: $(grep cliche3 "$memoria")"
[ -z "$(ls "$registros")" ] || falla "the record stayed: $(ls "$registros")"

echo "PASS: the programming cut after the identity was completed after a restart"
