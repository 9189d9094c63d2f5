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

# A Wine of the build's own, whatever the user's holds. Its server and first start come before
# ctest: started by a test, they would hold ctest's pipes and it would never end.
export WINEPREFIX="$carpeta/wine" WINEDEBUG=fixme-all
wineserver -p
wine cmd /c exit >/dev/null 2>&1
trap 'wineserver -k' EXIT
cd "$carpeta"
ctest --output-on-failure -j "$(nproc)"

paquete=$(cpack -G ZIP | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p')
echo "Wrote $paquete"
