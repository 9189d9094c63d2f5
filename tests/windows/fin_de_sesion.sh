#!/usr/bin/env bash
# The Windows program under Wine, on a real X display, over a virtual printer slowed to 600 ms a
# call. A session end (wineboot --end-session) asked once the identity is in the fiscal memory is
# refused: the program stays, writes all twelve steps and shows its closing box. The reason for
# Windows' shutdown screen is given from the first write and taken back after that box; Wine 8
# keeps neither (it has no ShutdownBlockReasonQuery to read one back), and only says in its trace
# what it was given. A session end asked afterwards closes the program.
# fin_de_sesion.sh PROGRAM LAUNCHER.exe
set -uo pipefail

source "$(dirname "$0")/../process/comun.sh"
source "$(dirname "$0")/../process/fiscaliza.sh"

carpetas "$@"
# Slow enough that the rest of the sequence outlasts wineboot's start on a busy machine.
espera_por_llamada 600
# Wine's trace of the reasons given and taken back, in the program's errores.
ejecuta=(env WINEDEBUG=-all,fixme+graphics "${ejecuta[@]}")
abre_pantalla
arranca
traza="$errores"

# The window whose reason was given or taken back last, by the call named, in Wine's trace.
ventana_de() { sed -n "s/.*:$1 (\([0-9A-Fa-f]*\)[,)].*/\1/p" "$traza" | tail -n 1; }

fiscaliza
espera_identidad
memoria_completa && falla "the sequence ended before the session end"
WINEDEBUG=-all wineboot --end-session && falla "the session end was not refused"
kill -0 "$pid" 2>/dev/null || falla "the program ended mid-sequence"
razon='ShutdownBlockReasonCreate ([0-9A-Fa-f]*, L"La impresora se est\\00e1 programando: espere a que termine")'
[ "$(grep -c "$razon" "$traza")" -eq 1 ] || falla "no reason given once: $(cat "$traza")"
[ -z "$(ventana_de ShutdownBlockReasonDestroy)" ] || falla "the reason was taken back mid-sequence"

caja "Información"
memoria_completa || falla "steps missing from the fiscal memory: $(cat "$memoria")"
[ "$(ventana_de ShutdownBlockReasonDestroy)" = "$(ventana_de ShutdownBlockReasonCreate)" ] ||
    falla "the reason was not taken back: $(cat "$traza")"

WINEDEBUG=-all wineboot --end-session || falla "the session end was refused between handlers"
espera_fin "the session end did not close the program between handlers"
echo "PASS: the session end refused mid-sequence, with its reason, and obeyed afterwards"
