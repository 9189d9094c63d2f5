#!/usr/bin/env bash
# The program started as an operator would, on a real X display, over the virtual printer: every
# box and the functions dialog carry exactly their own caption as the window system shows it
# (_NET_WM_NAME), with nothing appended, and the main window the application's title; the
# functions dialog is owned by the main window (WM_TRANSIENT_FOR).
# titulos.sh PROGRAM [LAUNCHER.exe]: with the launcher, PROGRAM is the Windows one, run by Wine.
set -uo pipefail

source "$(dirname "$0")/comun.sh"
source "$(dirname "$0")/fiscaliza.sh"

carpetas "$@"
# A header that cannot be read shows "Error"; a clock that cannot be set shows "Atención".
printf '[retornos]\nKorvelan_FI_ClichePropietario = 0\nKorvelan_FI_FechaHora = -6\n' \
    >"$configuracion/korvfi32.ini"

abre_pantalla
arranca
[ "$(titulo "$principal")" = "Fiscalizador de impresoras Korvelan" ] ||
    falla "main window: $(titulo "$principal")"

actualiza
# Over the optional line and "Otras Funciones" to the now enabled "Fiscalizar Equipo".
teclas Tab Tab Tab space
caja "Importante"
teclas Tab Tab
escribe_contribuyente
confirma_fiscalizacion
caja "Atención"
caja "Información"
teclas shift+Tab space
# Owned by the main window, so the window system keeps it in front and gives it no taskbar
# button of its own.
funciones=$(otra_ventana) || falla "no functions dialog appeared"
xprop -id "$funciones" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$principal")\$" ||
    falla "functions dialog: $(xprop -id "$funciones" WM_TRANSIENT_FOR)"
responde "$funciones" "Funciones" Escape

echo "PASS: every caption exact"
