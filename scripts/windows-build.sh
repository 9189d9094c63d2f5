#!/usr/bin/env bash
# Cross-builds the 32-bit Windows program into the folder given (build-windows/ by default),
# with the static Qt for Windows that scripts/windows-qt.sh builds once, and writes its zip
# there, dated at the git commit it is built from; with no commit it stops. Further arguments go
# to cmake. scripts/windows.sh runs this, then the tests.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
source "$raiz/scripts/utf8.sh"
carpeta="$raiz/${1:-build-windows}"
shift || true

"$raiz/scripts/install-deps.sh" windows
qt="$("$raiz/scripts/windows-qt.sh")"
# rcc stores each resource's modification time, which a checkout sets: the commit's date instead,
# as the zip's files have. Without a commit no date would be the same from every build.
if ! SOURCE_DATE_EPOCH="$(git -C "$raiz" log -1 --format=%ct 2>/dev/null)"; then
    echo "No git commit in $raiz to date the build from (git -C $raiz log -1):" \
        "build the Windows program from a git clone" >&2
    exit 1
fi
export SOURCE_DATE_EPOCH
# rcc runs again only when a resource changes; a new commit's date must reach its output too.
fecha_recursos="$carpeta/fecha-recursos"
if [ "$(cat "$fecha_recursos" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
    rm -f "$carpeta"/app/menu_autogen/*/qrc_recursos.cpp
fi
cmake -S "$raiz" -B "$carpeta" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$raiz/cmake/mingw-i686.cmake" \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr "$@" >/dev/null
# Every program linked with Qt's static archives gets linker warnings, about 400 characters each,
# on a few of Qt's own template instances (QMetaType's converters and views of QList<int> and
# QList<QSize>) that two of Qt's objects each keep with a different size: harmless, and not ours
# to mend. Exactly those are dropped; any other line shows.
advertencia_qt='/(lib/libQt6(Core|Gui|Widgets)|plugins/platforms/libqwindows)\.a\([a-z0-9_]+\.cpp\.obj\): duplicate section `\.data\$_ZZN9QMetaType2[0-9]register(MutableView|Converter)Impl.*E10unregister\[.*\]'"'"' has different size$'
# The zip is written anew at every build, and windows.sh names it.
zip_escrito='^\[[0-9]+/[0-9]+\] Writing .*/fiscalizador-[^/]*-windows-x86\.zip$'
cmake --build "$carpeta" -j "$(nproc)" --target all zip 2>&1 |
    { grep --line-buffered -Ev "$advertencia_qt|$zip_escrito" || true; }
echo "$SOURCE_DATE_EPOCH" >"$fecha_recursos"
