#!/usr/bin/env bash
# Remakes docs/menu-windows.png: the Windows build's main window under Wine, on a new virtual
# printer, after "Actualizar". Needs build-windows/ from scripts/windows.sh.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
carpeta="$raiz/build-windows"
temporal="$(mktemp -d)"
source "$raiz/scripts/wine.sh"
export WINEDEBUG=-all
trap 'para_wine; rm -rf "$temporal"' EXIT
arranca_wine "$carpeta"
export DISPLAY="$pantalla_wine"

wine "$carpeta/bin/lanzador.exe" "LOCALAPPDATA=$(winepath -w "$temporal")" \
    "$carpeta/bin/fiscalizador.exe" &
ventana=$(timeout 30 xdotool search --sync --onlyvisible \
    --name "^Fiscalizador de impresoras Korvelan$" | head -n 1)
sleep 2
# "Actualizar" sits at 345,137 in the window: the group box at 28,110 plus the button at 317,27.
xdotool mousemove --window "$ventana" 390 152 click 1
sleep 2
import -window "$ventana" "$raiz/docs/menu-windows.png"
echo "Wrote docs/menu-windows.png"
