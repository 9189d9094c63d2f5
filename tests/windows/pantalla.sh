#!/usr/bin/env bash
# tst_pantalla.exe under Wine on Qt's Windows platform, on an X screen of the size given, with
# Windows' dpi set to the one given, in a Wine prefix of its own so that the suite's keeps 96 dpi.
# pantalla.sh LAUNCHER.exe TEST.exe DPI WIDTHxHEIGHT SCALE: SCALE is what Qt must read the dpi as.
set -uo pipefail
lanzador="$1"
prueba="$2"
source "$(dirname "$0")/../../scripts/wine.sh"
carpeta="$(mktemp -d)"
trap 'para_wine; rm -rf "$carpeta"' EXIT
falla() { echo "FAIL: $*" >&2; exit 1; }

arranca_wine "$carpeta" "$4x24" || falla "Wine did not start"
export DISPLAY="$pantalla_wine"
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$3" /f \
    >/dev/null 2>&1 || falla "the dpi could not be set"
WINEDEBUG=-all timeout 120 wine "$lanzador" QT_FORCE_STDERR_LOGGING=1 QTEST_DISABLE_STACK_DUMP=1 \
    "ESCALA_ESPERADA=$5" "$prueba"
