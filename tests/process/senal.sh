#!/usr/bin/env bash
# The program started as a user would, on a real X display, over a virtual printer slowed to
# 300 ms a call. The signal given, sent once the identity is in the fiscal memory, waits for the
# sequence: all twelve steps are written, the closing box is shown, and once it is answered the
# program ends as that signal ends it. Sent between handlers, it ends the program at once.
# senal.sh PROGRAM TERM|HUP|INT
set -uo pipefail
programa="$1"
senal="$2"

source "$(dirname "$0")/comun.sh"
source "$(dirname "$0")/fiscaliza.sh"

ini_lenta "$temporal/c/korvfi32"
memoria="$temporal/s/korvfi32/memoria.txt"
abre_pantalla

# A shell gives a program it starts in the background an ignored SIGINT; a terminal does not.
arranca() {
    env -u QT_QPA_PLATFORM --default-signal=TERM,HUP,INT XDG_CONFIG_HOME="$temporal/c" \
        XDG_STATE_HOME="$temporal/s" "$programa" >/dev/null 2>&1 &
    pid=$!
    principal=$(espera_ventana 'Fiscalizador') || falla "no main window appeared"
}

# Waits up to 5 s for the program to end, leaving its exit status in estado.
espera_fin() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && falla "$1"
    wait "$pid"
    estado=$?
    pid=""
}

esperado=$((128 + $(kill -l "$senal")))

arranca
fiscaliza
for _ in $(seq 200); do
    grep -qx "ruc=$ruc_de_prueba" "$memoria" 2>/dev/null && break
    sleep 0.05
done
grep -qx "ruc=$ruc_de_prueba" "$memoria" || falla "the identity was never written"
memoria_completa "$memoria" && falla "the sequence ended before the signal"
kill -s "$senal" "$pid"
caja "Información"
memoria_completa "$memoria" || falla "steps missing from the fiscal memory: $(cat "$memoria")"
espera_fin "still running after the closing box"
[ "$estado" -eq "$esperado" ] || falla "exit status $estado after the sequence, not $esperado"

arranca
kill -s "$senal" "$pid"
espera_fin "SIG$senal between handlers did not end the program"
[ "$estado" -eq "$esperado" ] || falla "exit status $estado between handlers, not $esperado"
echo "PASS: SIG$senal waited for the twelve steps and its box, and ended the program idle at once"
