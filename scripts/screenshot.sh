#!/usr/bin/env bash
# Remakes docs/menu.png: the main window on a new virtual printer, after "Actualizar", under Xvfb.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/install-deps.sh"
"$raiz/scripts/build.sh" build
temporal="$(mktemp -d)"
trap 'rm -rf "$temporal"' EXIT
export XDG_CONFIG_HOME="$temporal/config" XDG_STATE_HOME="$temporal/state"
mkdir -p "$raiz/docs"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1/build/bin/fiscalizador" &
    programa=$!
    ventana=$(timeout 20 xdotool search --sync --onlyvisible --name "^Fiscalizador de impresoras Korvelan$" | head -n 1)
    sleep 1
    # "Actualizar" sits at 345,137 in the window: the group box at 28,110 plus the button at 317,27.
    xdotool mousemove --window "$ventana" 390 152 click 1
    sleep 1
    import -window "$ventana" "$1/docs/menu.png"
    kill "$programa"
' _ "$raiz"
echo "Wrote docs/menu.png"
