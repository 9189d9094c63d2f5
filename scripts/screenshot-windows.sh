#!/usr/bin/env bash
# Remakes the Windows build's pictures under Wine, on a new virtual printer: docs/menu-windows.png,
# the main window after "Actualizar", and docs/windows/menu-150.png, the whole 1920x1080 screen
# at 150 % with the window as it opens there. Needs build-windows/ from scripts/windows.sh.
# Both are made first in a temporary folder and replace the old ones only when both were made.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
source "$raiz/scripts/utf8.sh"
carpeta="$raiz/build-windows"
temporal="$(mktemp -d)"
source "$raiz/scripts/wine.sh"
export WINEDEBUG=-all
trap 'para_wine; rm -rf "$temporal"' EXIT

source "$raiz/scripts/ventana.sh"
titulo='^Fiscalizador de impresoras Korvelan$'
falta_ventana() {
    echo "No picture written: the window did not appear under Wine within 60 s" >&2
    exit 1
}

arranca_wine "$carpeta"
export DISPLAY="$pantalla_wine"
wine "$carpeta/bin/lanzador.exe" "LOCALAPPDATA=$(winepath -w "$temporal")" \
    "$carpeta/bin/fiscalizador.exe" &
ventana=$(espera_ventana "$titulo" 60) || falta_ventana
sleep 2
# "Actualizar" sits at 345,137 in the window: the group box at 28,110 plus the button at 317,27.
xdotool mousemove --window "$ventana" 390 152 click 1
sleep 2
timeout 20 import -window "$ventana" "$temporal/menu-windows.png"
para_wine

# A laptop's screen at 150 %, Windows' default on 14" and 15" 1920x1080 screens, in a Wine
# prefix of its own, so that the build's tests keep 100 %.
mkdir -p "$temporal/150"
arranca_wine "$temporal/150" 1920x1080x24
export DISPLAY="$pantalla_wine"
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
    >/dev/null 2>&1
wine explorer /desktop=portatil,1920x1080 "$carpeta/bin/lanzador.exe" \
    "LOCALAPPDATA=$(winepath -w "$temporal")" "$carpeta/bin/fiscalizador.exe" &
espera_ventana "$titulo" 60 >/dev/null || falta_ventana
sleep 4
timeout 20 import -window root "$temporal/menu-150.png"
for imagen in menu-windows.png menu-150.png; do
    if [ ! -s "$temporal/$imagen" ]; then
        echo "No picture written: $imagen was not made (docs/ is as it was)" >&2
        exit 1
    fi
done
mkdir -p "$raiz/docs/windows"
mv "$temporal/menu-windows.png" "$raiz/docs/menu-windows.png"
mv "$temporal/menu-150.png" "$raiz/docs/windows/menu-150.png"
echo "Wrote docs/menu-windows.png and docs/windows/menu-150.png"
