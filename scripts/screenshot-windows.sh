#!/usr/bin/env bash
# Remakes the Windows build's pictures under Wine, on a new virtual printer: docs/menu-windows.png,
# the main window after "Actualizar", and docs/windows/menu-150.png, the whole 1920x1080 screen
# at 150 % with the window as it opens there. Needs build-windows/ from scripts/windows.sh.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
carpeta="$raiz/build-windows"
temporal="$(mktemp -d)"
source "$raiz/scripts/wine.sh"
export WINEDEBUG=-all
trap 'para_wine; rm -rf "$temporal"' EXIT

source "$raiz/scripts/ventana.sh"
titulo='^Fiscalizador de impresoras Korvelan$'

arranca_wine "$carpeta"
export DISPLAY="$pantalla_wine"
wine "$carpeta/bin/lanzador.exe" "LOCALAPPDATA=$(winepath -w "$temporal")" \
    "$carpeta/bin/fiscalizador.exe" &
ventana=$(espera_ventana "$titulo" 60)
sleep 2
# "Actualizar" sits at 345,137 in the window: the group box at 28,110 plus the button at 317,27.
xdotool mousemove --window "$ventana" 390 152 click 1
sleep 2
import -window "$ventana" "$raiz/docs/menu-windows.png"
para_wine

# A laptop's screen at 150 %, Windows' default on 14" and 15" 1920x1080 screens, in a Wine
# prefix of its own, so that the build's tests keep 100 %.
mkdir -p "$temporal/150" "$raiz/docs/windows"
arranca_wine "$temporal/150" 1920x1080x24
export DISPLAY="$pantalla_wine"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wine explorer /desktop=portatil,1920x1080 "$carpeta/bin/lanzador.exe" \
    "LOCALAPPDATA=$(winepath -w "$temporal")" "$carpeta/bin/fiscalizador.exe" &
espera_ventana "$titulo" 60 >/dev/null
sleep 4
import -window root "$raiz/docs/windows/menu-150.png"
echo "Wrote docs/menu-windows.png and docs/windows/menu-150.png"
