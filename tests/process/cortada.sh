#!/usr/bin/env bash
# The program killed after the printer took its identity, and on a new printer after its rates, as
# a crash or a power cut would end it, then started again as an operator would: "Actualizar" says
# in a box that the programming was cut, and "Fiscalizar Equipo" completes it, so the fiscal
# memory holds every step.
# cortada.sh PROGRAM [LAUNCHER.exe]: with the launcher, PROGRAM is the Windows one, run by Wine
# and ended with taskkill /f.
set -uo pipefail

source "$(dirname "$0")/comun.sh"
source "$(dirname "$0")/fiscaliza.sh"

carpetas "$@"
# The printer slow enough, while programming, to be killed between the identity and the next
# step; quick otherwise, since keys given while it works are dropped.
espera_por_llamada 0

abre_pantalla

mata() {
    if [ -n "$lanzador" ]; then
        WINEDEBUG=-all wine taskkill /f /im "$(basename "$programa")" >/dev/null 2>&1
    else
        kill -9 "$pid"
    fi
    recoge "$pid" 2>/dev/null
    pid=""
    # Wine takes a moment to drop a killed program's window; the next start must not find it.
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "$titulo_principal" >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    falla "the killed program's window stayed"
}

# Its lock and the day's log beside it.
programaciones() { find "$registros" -maxdepth 1 -name 'programacion-*.txt'; }
# The calls that write, as the day's log names them with their arguments.
escrituras() {
    cat "$registros"/registro/*.txt 2>/dev/null | grep -o 'Korvelan_FI_[A-Za-z]*(.*):' |
        grep -v -e CGC_IE -e NumeroSerieMFD -e ClichePropietario
}

# corta_y_completa LINE: kills the program once the fiscal memory holds the line given, then
# restarts it and completes the programming. Each step reaches the printer once, but for the one
# that may have been in flight at the kill.
corta_y_completa() {
    local antes
    antes=$(escrituras | wc -l)
    arranca
    prepara_fiscalizacion
    espera_por_llamada 700
    confirma_fiscalizacion
    for _ in $(seq 400); do
        contiene "$1" && break
        sleep 0.05
    done
    contiene "$1" || falla "the step that writes $1 never came"
    mata
    contiene "ruc=$ruc_de_prueba" || falla "the identity was lost with the kill"
    [ "$(programaciones | wc -l)" -eq 1 ] ||
        falla "no record of the programming: $(ls -la "$registros")"
    # Each line of the day's log was written before the next call: the kill took none of them.
    grep -q 'Korvelan_FI_RUCDV("'"$ruc_de_prueba"'", "00", \*\*\*\*): código 1, hecho' \
        "$registros"/registro/*.txt ||
        falla "the identity's call is not in the log: $(cat "$registros"/registro/*.txt)"

    espera_por_llamada 0
    arranca
    actualiza
    caja "Información" "the cut programming"
    # Over the optional line and "Otras Funciones" to "Fiscalizar Equipo".
    teclas Tab Tab Tab space
    caja "Confirmación" "the completion"
    caja "Información" "the closing box"
    memoria_completa || falla "the fiscal memory lacks a step: $(cat "$memoria")"
    [ -z "$(programaciones)" ] || falla "the record stayed: $(ls "$registros")"
    ! grep -rq CLAVE-01 "$registros" || falla "the key is in $(grep -rl CLAVE-01 "$registros")"
    local enviadas
    enviadas=$(escrituras | tail -n +"$((antes + 1))")
    [ "$(sort -u <<<"$enviadas" | wc -l)" -eq 12 ] || falla "not the twelve steps: $enviadas"
    [ "$(sort <<<"$enviadas" | uniq -d | wc -l)" -le 1 ] || falla "steps sent twice: $enviadas"
    mata
}

# Right after the identity, before any rate.
corta_y_completa "ruc=$ruc_de_prueba"
# On a new printer, after the rates: the record then notes the steps before them.
rm "$memoria"
corta_y_completa "alicuotas=0700,1000,1500"

echo "PASS: programmings cut after the identity and after the rates were completed after a restart"
