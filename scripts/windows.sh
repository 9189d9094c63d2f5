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

# The tests that show a window bring their own display.
source "$raiz/scripts/wine.sh"
export WINEDEBUG=fixme-all
arranca_wine "$carpeta"
trap para_wine EXIT
cd "$carpeta"
ctest --output-on-failure -j "$(nproc)"

paquete=$(cpack -G ZIP | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p')
echo "Wrote $paquete"
