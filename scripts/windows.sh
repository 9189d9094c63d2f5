#!/usr/bin/env bash
# The 32-bit Windows program, made on this Linux machine: installs what is missing, builds (or
# reuses) a static Qt for Windows, cross-builds into build-windows/, runs the whole test suite
# under Wine and writes the zip a technician installs. Further arguments go to cmake.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
carpeta="$raiz/build-windows"

"$raiz/scripts/install-deps.sh" windows
qt="$("$raiz/scripts/windows-qt.sh")"
cmake -S "$raiz" -B "$carpeta" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$raiz/cmake/mingw-i686.cmake" \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr "$@" >/dev/null
cmake --build "$carpeta" -j "$(nproc)"

# A Wine of the build's own, whatever the user's holds. It is made, and its server kept running,
# before ctest: started by a test, Wine's services would hold ctest's pipes and it would never
# end. Its desktop needs a display even for the tests that show no window; the tests that do
# show one bring their own.
export WINEPREFIX="$carpeta/wine" WINEDEBUG=fixme-all
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
pantalla="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$pantalla" 2>/dev/null &
xvfb=$!
trap 'wineserver -k; kill "$xvfb"; rm -f "$pantalla"' EXIT
for _ in $(seq 100); do [ -s "$pantalla" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$pantalla")" wineserver -p
DISPLAY=":$(cat "$pantalla")" wineboot --init >/dev/null 2>&1
cd "$carpeta"
ctest --output-on-failure -j "$(nproc)"

paquete=$(cpack -G ZIP | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p')
echo "Wrote $paquete"
