#!/usr/bin/env bash
# Configures and builds into the folder given (build/ by default); further arguments go to cmake.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
carpeta="${1:-build}"
shift || true
cmake -S "$raiz" -B "$raiz/$carpeta" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$raiz/$carpeta" -j "$(nproc)"
