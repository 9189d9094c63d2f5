#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ and runs each for the seconds given (30 by
# default), starting from a copy of its committed corpus so the repository stays as it is.
# A crash, a sanitizer report or a hang ends the script with an error; the input that caused it
# is kept in build-fuzz/fuzz-hallazgos/.
set -euo pipefail
segundos="${1:-30}"
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
source "$raiz/scripts/utf8.sh"
carpeta="$raiz/build-fuzz"
objetivos=(fuzz_respuesta fuzz_centra_texto fuzz_korvfi32)

if [ ! -f "$carpeta/CMakeCache.txt" ]; then
    cmake -S "$raiz" -B "$carpeta" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DFISCALIZADOR_FUZZ=ON -DFISCALIZADOR_SANITIZE=ON >/dev/null
fi
trabajo="$(mktemp -d)"
trap 'rm -rf "$trabajo"' EXIT
# The build's lines are shown only when it fails.
if ! cmake --build "$carpeta" -j "$(nproc)" --target "${objetivos[@]}" >"$trabajo/build.log" 2>&1
then
    cat "$trabajo/build.log"
    echo "Building the fuzz targets into $carpeta failed; its output is above" >&2
    exit 1
fi
hallazgos="$carpeta/fuzz-hallazgos"
mkdir -p "$hallazgos"
for objetivo in "${objetivos[@]}"; do
    cp -r "$raiz/tests/fuzz/corpus/$objetivo" "$trabajo/$objetivo"
    registro="$trabajo/$objetivo.log"
    # The fuzzer's progress goes to a log; it is shown only when the target fails.
    if ! "$carpeta/bin/$objetivo" -max_total_time="$segundos" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$hallazgos/$objetivo-" "$trabajo/$objetivo" >"$registro" 2>&1; then
        tail -n 60 "$registro"
        echo "$objetivo: FAILED (input kept in $hallazgos)" >&2
        exit 1
    fi
    echo "$objetivo: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$registro"), no crash"
done
