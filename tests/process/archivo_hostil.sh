#!/usr/bin/env bash
# The Windows program started under Wine as an operator would, with a hostile KORVFI32.DLL beside
# it: a sparse 2 GB file, or a DLL whose import descriptors all name one 400 KB name. Either gives
# its one message and a non-zero exit, where the whole file or the names once ran out of memory.
# archivo_hostil.sh PROGRAM disperso|nombres DLL-WRITER.exe
set -uo pipefail
programa="$1"
caso="$2"
escritor="$3"

source "$(dirname "$0")/comun.sh"

cp "$programa" "$temporal/"
copia="$temporal/$(basename "$programa")"
junto="$(winepath -w "$temporal")\\KORVFI32.DLL"
instala="Instale la KORVFI32.DLL de 32 bits del fabricante junto a fiscalizador.exe o en la \
carpeta del sistema. El programa se cerrará."
case "$caso" in
disperso)
    truncate -s 2G "$temporal/KORVFI32.DLL"
    esperado="El archivo «$junto» no es una biblioteca de Windows de 32 bits. $instala"
    ;;
nombres)
    WINEDEBUG=-all wine "$escritor" "$junto" || falla "the DLL was not written"
    # Read without loading it, it is a 32-bit DLL, which Windows then refuses as malformed.
    esperado="No se pudo cargar la biblioteca de la impresora fiscal «$junto» (error 193 de \
Windows). El programa se cerrará."
    ;;
*) falla "unknown case $caso" ;;
esac

abre_pantalla

lanza wine "$copia"

caja=$(espera_ventana "$titulo_principal") || falla "no window appeared"
geometria=$(xdotool getwindowgeometry "$caja" | sed -n 's/.*Geometry: //p')
[ "$geometria" != "654x684" ] || falla "the main window appeared"
# The box's text is mirrored on the terminal as one line, ended with CR LF.
texto=$(tr -d '\r' <"$errores")
[ "$texto" = "$esperado" ] || falla "unexpected message: $texto"

acepta_caja "$caja"
[ "$estado" -eq 1 ] || falla "exit status $estado"
echo "PASS: message shown, exit status 1"
