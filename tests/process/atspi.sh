#!/usr/bin/env bash
# The program started as an operator would, on a real X display, over the virtual printer, with
# accessibility turned on as a screen reader turns it on: through org.a11y.Status on a session
# bus of the test's own. Read through AT-SPI (atspi.py), every input field of the main window is
# named by its caption and labelled by it, and the DV field is described by the verdict shown
# beside it, which follows each RUC and DV typed.
# atspi.sh PROGRAM
set -uo pipefail

source "$(dirname "$0")/comun.sh"
source "$(dirname "$0")/fiscaliza.sh"

# The AT-SPI bus and its registry are started by the session bus, and end with it.
termina() {
    [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null
    limpia
}
trap termina EXIT

# Debian's own Python, which has Debian's bindings, whatever else comes first on the path.
lee() { /usr/bin/python3 "$(dirname "$0")/atspi.py" "$titulo_principal" "$@"; }

carpetas "$@"
unset AT_SPI_BUS_ADDRESS
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS" --print-pid=3 \
    3>"$temporal/bus" >"$temporal/bus-salida" 2>&1 &
bus_pid=$!
# It writes its id once it listens.
for _ in $(seq 100); do
    [ -s "$temporal/bus" ] && break
    sleep 0.05
done
[ -s "$temporal/bus" ] || falla "the session bus did not start: $(cat "$temporal/bus-salida")"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null || falla "accessibility could not be turned on"

abre_pantalla
arranca
lee nombres || falla "the fields are not named by their captions"

# Focus starts on "Korvfi32.ini"; the RUC comes after the key.
teclas Tab Tab
xdotool type --delay 5 E-12-342
teclas Tab
xdotool type --delay 5 10
lee descripcion "DV correcto" || falla "the DV field is not described by its verdict"
teclas BackSpace 1
lee descripcion "DV no corresponde al RUC (calculado: 10)" ||
    falla "the DV field's description did not follow the DV"

echo "PASS: every field named by its caption, and the DV described by its verdict"
