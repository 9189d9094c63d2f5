#!/usr/bin/env bash
# Builds a static 32-bit Qt for Windows once, from Debian's own qt6-base source, into a cache
# folder outside the clone, and prints that folder. A later run finds it and builds nothing.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
version=6.4.2
cache="${XDG_CACHE_HOME:-$HOME/.cache}/fiscalizador"
prefijo="$cache/qt-$version-win32-static"
if [ -f "$prefijo/.completo" ]; then
    echo "$prefijo"
    exit 0
fi

fuentes="$cache/src"
registro="$cache/qt-$version-win32-static.log"
mkdir -p "$fuentes"
echo "Building Qt $version for Windows once, into $prefijo: about 20 minutes on two cores" \
    "(35 CPU-minutes); its log is $registro" >&2
# The build's thousands of lines go to the log, shown only when it fails; a line a minute says
# how far it is. Each stage names itself in the log, for that line.
construye() {
    cd "$fuentes"
    echo "== fetching Qt's source (apt-get source qt6-base)"
    [ -d "qt6-base-$version+dfsg" ] || apt-get source -q qt6-base
    rm -rf build && mkdir build && cd build
    echo "== configuring"
    # Core, Gui, Widgets and Test only; Debian's source has no wintab, and 6.4 cannot link the
    # windows platform with Direct2D or DirectWrite 3.
    "../qt6-base-$version+dfsg/configure" -prefix "$prefijo" \
        -xplatform win32-g++ -device-option CROSS_COMPILE=i686-w64-mingw32- -qt-host-path /usr \
        -release -static -static-runtime -nomake examples -nomake tests \
        -no-opengl -no-dbus -no-icu -no-zstd -no-feature-sql -no-feature-network \
        -no-feature-concurrent -no-feature-xml -no-feature-printsupport \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
        -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite3 \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$raiz/cmake/mingw-i686.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    echo "== building"
    cmake --build . --parallel "$(nproc)"
    echo "== installing"
    cmake --install .
}

# The stage, and in the build Ninja's step count, from the log's last lines.
avance() {
    local etapa paso
    etapa=$(grep '^== ' "$registro" | tail -n 1 | cut -c4-)
    paso=$(tail -n 20 "$registro" | grep -o '^\[[0-9]*/[0-9]*\]' | tail -n 1 || true)
    echo "Qt for Windows, $(( (SECONDS - inicio) / 60 )) of about 20 minutes: ${etapa:-starting} $paso" >&2
}

inicio=$SECONDS
(construye) >"$registro" 2>&1 &
obra=$!
trap 'kill "$obra" 2>/dev/null || true' EXIT
while kill -0 "$obra" 2>/dev/null; do
    for _ in $(seq 60); do
        kill -0 "$obra" 2>/dev/null || break
        sleep 1
    done
    kill -0 "$obra" 2>/dev/null && avance
done
trap - EXIT
if ! wait "$obra"; then
    tail -n 60 "$registro" >&2
    echo "Building Qt for Windows failed; the whole log is $registro" >&2
    exit 1
fi
touch "$prefijo/.completo"
echo "$prefijo"
