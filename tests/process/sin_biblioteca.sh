#!/usr/bin/env bash
# The program started as an operator would, on a real X display, with no printer library beside
# it and none on the search path: one message naming the file, a non-zero exit, no main window.
# sin_biblioteca.sh PROGRAM LIBRARY-FILE-NAME [LAUNCHER...], e.g. ... fiscalizador.exe KORVFI32.DLL wine
set -uo pipefail
programa="$1"
biblioteca="$2"
shift 2
lanzador=("$@")

source "$(dirname "$0")/comun.sh"

cp "$programa" "$temporal/"
copia="$temporal/$(basename "$programa")"
[ ! -e "$temporal/$biblioteca" ] || falla "the copy has a library beside it"

abre_pantalla

lanza env -u LD_LIBRARY_PATH "${lanzador[@]}" "$copia"

espera_ventana "$titulo_principal" >/dev/null || falla "no window appeared"
espera_cuenta 1 || falla "not one window: $ventanas"
caja=$ventanas
geometria=$(xdotool getwindowgeometry "$caja" | sed -n 's/.*Geometry: //p')
[ "$geometria" != "654x684" ] || falla "the main window appeared"

[ "$(xdotool getwindowname "$caja")" = "Fiscalizador de impresoras Korvelan" ] ||
    falla "the window is not the program's box"
# The box's text is mirrored on the terminal as one line.
# A Windows program ends its lines with CR LF.
texto=$(tr -d '\r' <"$errores")
[ "$(wc -l <<<"$texto")" -eq 1 ] || falla "more than one line on the terminal: $texto"
if [ ${#lanzador[@]} -gt 0 ]; then
    junto="$(winepath -w "$temporal")\\$biblioteca"
    esperado="No se encontró la biblioteca de la impresora fiscal $biblioteca: no está junto al \
programa, en «$junto», ni en las carpetas del sistema. Instale la KORVFI32.DLL de 32 bits del \
fabricante junto a fiscalizador.exe o en la carpeta del sistema. El programa se cerrará."
    [ "$texto" = "$esperado" ] || falla "unexpected message: $texto"
else
    # The loader's own reason follows the program's words.
    esperado="No se pudo cargar la biblioteca de la impresora fiscal «$biblioteca», que debe estar \
junto al programa, en «$temporal/$biblioteca», o en las rutas de bibliotecas del sistema. "
    [[ "$texto" == "$esperado"*" El programa se cerrará." ]] || falla "unexpected message: $texto"
    # The start's own line in the day's log, with what loading gave. (Under Wine the log is in
    # Wine's own LOCALAPPDATA.)
    diario=$(cat "$XDG_STATE_HOME"/fiscalizador/registro/*.txt 2>/dev/null)
    [[ "$diario" == *" Inicio: Programa: Fiscalizador de impresoras Korvelan "*"; Sistema: "*"; Biblioteca no cargada: $esperado"* ]] ||
        falla "no start line in the day's log: $diario"
fi

acepta_caja "$caja"
[ "$estado" -ne 0 ] || falla "exit status 0"
echo "PASS: message shown, exit status $estado, no main window"
