#!/usr/bin/env bash
# The 32-bit Windows program, made on this Linux machine: installs what is missing, builds (or
# reuses) a static Qt for Windows, cross-builds into build-windows/ with its zip
# (scripts/windows-build.sh), runs the whole test suite under Wine, and prints the zip's
# SHA-256, for whoever is given the zip to check it. Further arguments go to cmake.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
source "$raiz/scripts/utf8.sh"
carpeta="$raiz/build-windows"

"$raiz/scripts/windows-build.sh" build-windows "$@"

# The tests that show a window bring their own display.
source "$raiz/scripts/wine.sh"
export WINEDEBUG=fixme-all
trap para_wine EXIT
arranca_wine "$carpeta"
# On Wine's desktop, for the suite judged by Windows itself on real windows (tst_colgada).
export DISPLAY="$pantalla_wine"
cd "$carpeta"
ctest --output-on-failure -j "$(nproc)"

for paquete in "$carpeta"/fiscalizador-*-windows-x86.zip; do
    echo "Wrote $paquete"
    echo "SHA-256: $(sha256sum "$paquete" | cut -d ' ' -f 1)"
done
