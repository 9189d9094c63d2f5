#!/usr/bin/env bash
# Remakes the README's pictures under Xvfb, on a new virtual printer: docs/menu.png, the main
# window after "Actualizar", and docs/confirmacion.png, the first confirmation of a fiscalization
# with what it will write.
# With the argument "windows", remakes docs/menu-windows.png instead: the Windows build's main
# window under Wine, after "Actualizar" (build it first with scripts/windows.sh).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" = windows ]; then
    exec "$raiz/scripts/screenshot-windows.sh"
fi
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

    # From "Actualizar" the focus order leads over the optional line, "Otras Funciones",
    # "Fiscalizar Equipo" and "Korvfi32.ini" to the key, then through the fields to the button
    # "Centrar texto".
    xdotool key --window "$ventana" Tab Tab Tab Tab Tab
    for texto in "CLAVE-01" "155625946-2-2016" "00" "Panadería La Espiga, S.A." \
                 "Calle 50, Ciudad de Panamá" "507-123-4567"; do
        # Slowly: a letter outside the keymap is mapped to a spare key first, and in a hurry is lost.
        xdotool type --delay 60 "$texto"
        xdotool key Tab
    done
    xdotool key space
    # Back to "Fiscalizar Equipo", the first in the order.
    xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
    xdotool key space
    caja=$(timeout 20 xdotool search --sync --onlyvisible --name "^Confirmación$" | head -n 1)
    sleep 1
    import -window "$caja" "$1/docs/confirmacion.png"
    kill "$programa"
' _ "$raiz"
echo "Wrote docs/menu.png and docs/confirmacion.png"
