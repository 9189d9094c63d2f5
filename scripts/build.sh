#!/usr/bin/env bash
# Configures and builds into the folder given (build/ by default): every target, or those named
# with "--target NAME"; further arguments go to cmake's configure step.
# Shows the build's lines only where it does work or fails: the lines every build prints, done or
# not (targets reached, Qt's code generators checked), are dropped, so a build with nothing to do
# is silent.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
source "$raiz/scripts/utf8.sh"
carpeta="${1:-build}"
shift || true
opciones=()
objetivos=()
while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then
        objetivos+=(--target "$2")
        shift 2
    else
        opciones+=("$1")
        shift
    fi
done
cmake -S "$raiz" -B "$raiz/$carpeta" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${opciones[@]}" >/dev/null
# Each line passes as it comes, also into a pipe.
sabidas='^\[ *[0-9]+%\] (Built target|Automatic (MOC|UIC|MOC and UIC) for target) '
cmake --build "$raiz/$carpeta" -j "$(nproc)" "${objetivos[@]}" 2>&1 |
    { grep --line-buffered -Ev "$sabidas" || true; }
