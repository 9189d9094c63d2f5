#!/usr/bin/env bash
# Remakes the README's pictures under Xvfb, on a new virtual printer: docs/menu.png, the main
# window after "Actualizar", and docs/confirmacion.png, the first confirmation of a fiscalization
# with what it will write. Both are made first in a temporary folder and replace the old ones
# only when both were made: a run that fails leaves docs/ as it was and exits non-zero.
# With the argument "windows", remakes the Windows build's pictures instead
# (scripts/screenshot-windows.sh; build it first with scripts/windows.sh).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
source "$raiz/scripts/utf8.sh"
if [ "${1:-}" = windows ]; then
    exec "$raiz/scripts/screenshot-windows.sh"
fi
"$raiz/scripts/install-deps.sh"
"$raiz/scripts/build.sh" build
temporal="$(mktemp -d)"
trap 'rm -rf "$temporal"' EXIT
export XDG_CONFIG_HOME="$temporal/config" XDG_STATE_HOME="$temporal/state"
# A session of its own, so that a copy the user has open does not refuse this one.
export XDG_RUNTIME_DIR="$temporal/sesion"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$temporal/docs"

# Every step waits a bounded time; the whole session too, should anything else hang.
if ! timeout 180 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -euo pipefail
    source "$1/scripts/ventana.sh"
    "$1/build/bin/fiscalizador" &
    programa=$!
    trap "kill $programa 2>/dev/null || true" EXIT
    # Without a window, import would wait for a click on one.
    if ! ventana=$(espera_ventana "^Fiscalizador de impresoras Korvelan$"); then
        echo "The main window did not appear within 20 s" >&2
        exit 1
    fi
    sleep 1
    # "Actualizar" sits at 345,137 in the window: the group box at 28,110 plus the button at 317,27.
    xdotool mousemove --window "$ventana" 390 152 click 1
    sleep 1
    timeout 20 import -window "$ventana" "$2/menu.png"

    # From "Actualizar" the focus order leads over the optional line, "Otras Funciones",
    # "Fiscalizar Equipo" and "Korvfi32.ini" to the key, then through the fields to the button
    # "Centrar texto".
    xdotool key --window "$ventana" Tab Tab Tab Tab Tab
    for texto in "CLAVE-01" "155625946-2-2016" "00" "Panadería La Espiga, S.A." \
                 "Calle 50, Ciudad de Panamá" "507-123-4567"; do
        # Slowly: a letter outside the keymap is mapped to a spare key first, and in a hurry is lost.
        timeout 20 xdotool type --delay 60 "$texto"
        xdotool key Tab
    done
    xdotool key space
    # Back to "Fiscalizar Equipo", the first in the order.
    xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
    xdotool key space
    if ! caja=$(espera_ventana "^Confirmación$"); then
        echo "The box \"Confirmación\" did not appear within 20 s" >&2
        exit 1
    fi
    sleep 1
    timeout 20 import -window "$caja" "$2/confirmacion.png"
' _ "$raiz" "$temporal/docs"; then
    echo "No picture written: the window could not be drawn (docs/ is as it was)" >&2
    exit 1
fi
for imagen in menu.png confirmacion.png; do
    if [ ! -s "$temporal/docs/$imagen" ]; then
        echo "No picture written: docs/$imagen was not made (docs/ is as it was)" >&2
        exit 1
    fi
done
mv "$temporal/docs/menu.png" "$temporal/docs/confirmacion.png" "$raiz/docs/"
echo "Wrote docs/menu.png and docs/confirmacion.png"
