#!/usr/bin/env bash
# The program started as a user would, on a real X display, over a virtual printer slowed to
# 300 ms a call. The signal given, sent once the identity is in the fiscal memory, waits for the
# sequence: all twelve steps are written, the closing box is shown, and once it is answered the
# program ends as that signal ends it. Sent between handlers, after a plain "Actualizar", it ends
# the program at once: only a programming holds it back.
# senal.sh PROGRAM TERM|HUP|INT
set -uo pipefail
senal="$2"

source "$(dirname "$0")/comun.sh"
source "$(dirname "$0")/fiscaliza.sh"

carpetas "$1"
espera_por_llamada 300
# A shell gives a program it starts in the background an ignored SIGINT; a terminal does not.
ejecuta=(env --default-signal=TERM,HUP,INT "${ejecuta[@]}")
abre_pantalla

esperado=$((128 + $(kill -l "$senal")))

arranca
fiscaliza
espera_identidad
memoria_completa && falla "the sequence ended before the signal"
kill -s "$senal" "$pid"
caja "Información"
memoria_completa || falla "steps missing from the fiscal memory: $(cat "$memoria")"
espera_fin "still running after the closing box"
[ "$estado" -eq "$esperado" ] || falla "exit status $estado after the sequence, not $esperado"

arranca
actualiza
kill -s "$senal" "$pid"
espera_fin "SIG$senal after a refresh did not end the program"
[ "$estado" -eq "$esperado" ] || falla "exit status $estado after a refresh, not $esperado"
echo "PASS: SIG$senal waited for the twelve steps and its box, and ended the program at once after a refresh"
