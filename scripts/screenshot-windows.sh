#!/usr/bin/env bash
# Remakes docs/menu-windows.png: the Windows build's main window under Wine, on a new virtual
# printer, after "Actualizar". Needs build-windows/ from scripts/windows.sh.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
carpeta="$raiz/build-windows"
temporal="$(mktemp -d)"
trap 'rm -rf "$temporal"' EXIT
export WINEPREFIX="$carpeta/wine" WINEDEBUG=-all
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    # Wine draws on the display its server was started with.
    wineserver -k 2>/dev/null || true
    wineserver -p
    wineboot --init
    wine "$1/bin/lanzador.exe" "LOCALAPPDATA=$(winepath -w "$2")" "$1/bin/fiscalizador.exe" &
    ventana=$(timeout 30 xdotool search --sync --onlyvisible --name "^Fiscalizador de impresoras Korvelan$" | head -n 1)
    sleep 2
    # "Actualizar" sits at 345,137 in the window: the group box at 28,110 plus the button at 317,27.
    xdotool mousemove --window "$ventana" 390 152 click 1
    sleep 2
    import -window "$ventana" "$3/docs/menu-windows.png"
    wineserver -k
' _ "$carpeta" "$temporal" "$raiz"
echo "Wrote docs/menu-windows.png"
