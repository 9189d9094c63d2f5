#!/usr/bin/env bash
# Configures and builds into the folder given (build/ by default); further arguments go to cmake.
# Shows the build's lines only where it does work or fails: the lines every build prints, done or
# not (targets reached, Qt's code generators checked), are dropped, so a build with nothing to do
# is silent.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
carpeta="${1:-build}"
shift || true
cmake -S "$raiz" -B "$raiz/$carpeta" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$raiz/$carpeta" -j "$(nproc)" 2>&1 | { grep -Ev '^\[ *[0-9]+%\] (Built target|Automatic (MOC|UIC|MOC and UIC) for target) ' || true; }
