#!/usr/bin/env bash
# Installs what is missing, builds into the folder given (build/ by default) and runs every
# test. Further arguments go to cmake, e.g. scripts/test.sh build-asan -DFISCALIZADOR_SANITIZE=ON
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
source "$raiz/scripts/utf8.sh"
carpeta="${1:-build}"
shift || true
"$raiz/scripts/install-deps.sh"
"$raiz/scripts/build.sh" "$carpeta" "$@"
cd "$raiz/$carpeta"
ctest --output-on-failure -j "$(nproc)"
