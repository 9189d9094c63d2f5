#!/usr/bin/env bash
# The program killed after the printer took its identity, as a crash or a power cut would end it,
# then started again as an operator would: "Actualizar" says in a box that the programming was
# cut, and "Fiscalizar Equipo" completes it, so the fiscal memory holds the rates and the header.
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

arranca
prepara_fiscalizacion
espera_por_llamada 700
confirma_fiscalizacion
espera_identidad
mata
contiene "ruc=$ruc_de_prueba" || falla "the identity was lost with the kill"
contiene "alicuotas=" || falla "the rates were written before the kill: $(grep alicuotas "$memoria")"
# Its lock and the day's log beside it.
programaciones() { find "$registros" -maxdepth 1 -name 'programacion-*.txt'; }
[ "$(programaciones | wc -l)" -eq 1 ] || falla "no record of the programming: $(ls -la "$registros")"
# Each line of the day's log was written before the next call: the kill took none of them.
grep -q 'Korvelan_FI_RUCDV("'"$ruc_de_prueba"'", "00", \*\*\*\*): código 1, hecho' \
    "$registros"/registro/*.txt || falla "the identity's call is not in the log: $(cat "$registros"/registro/*.txt)"

espera_por_llamada 0
arranca
actualiza
caja "Información" "the cut programming"
# Over the optional line and "Otras Funciones" to "Fiscalizar Equipo".
teclas Tab Tab Tab space
caja "Confirmación" "the completion"
caja "Información" "the closing box"
contiene "alicuotas=0700,1000,1500" || falla "rates: $(grep alicuotas "$memoria")"
contiene "moneda=B/" || falla "currency: $(grep moneda "$memoria")"
contiene "cliche1=LA ESPIGA, S.A." || falla "header: $(grep cliche1 "$memoria")"
contiene "cliche3=507-1234" || falla "header: $(grep cliche3 "$memoria")"
[ -z "$(programaciones)" ] || falla "the record stayed: $(ls "$registros")"
! grep -rq CLAVE-01 "$registros" || falla "the key is in $(grep -rl CLAVE-01 "$registros")"

echo "PASS: the programming cut after the identity was completed after a restart"
