#!/usr/bin/env bash
# Builds a static 32-bit Qt for Windows once, from Debian's own qt6-base source, into a cache
# folder outside the clone, and prints that folder. A later run finds it and builds nothing.
# Once the installed Qt is checked, Qt's source and build folder are removed.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
source "$raiz/scripts/utf8.sh"
version=6.4.2
cache="${XDG_CACHE_HOME:-$HOME/.cache}/fiscalizador"
prefijo="$cache/qt-$version-win32-static"
fuentes="$cache/src"

# The source unpacked and built is about 2.5 GB, the installed Qt 90 MB, and later builds use
# only the installed Qt; a cache made before the source was removed loses it too.
quita_fuentes() {
    [ -d "$fuentes" ] || return 0
    # A minute or more on a busy disk.
    echo "Removing Qt's source and build folder, $fuentes: the Windows builds use only $prefijo" >&2
    rm -rf "$fuentes"
}

if [ -f "$prefijo/.completo" ]; then
    quita_fuentes
    echo "$prefijo"
    exit 0
fi

registro="$cache/qt-$version-win32-static.log"
mkdir -p "$fuentes"
# Measured on a fresh root with two cores of a busy machine (docs/measurements.md).
minutos=16
echo "Building Qt $version for Windows once, into $prefijo: about $minutos minutes on two cores" \
    "(31 CPU-minutes); its log is $registro" >&2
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

# What the program's build takes from the installed Qt: all there, or the build is not done.
qt_instalado() {
    local archivo
    for archivo in lib/cmake/Qt6/Qt6Config.cmake lib/libQt6Core.a lib/libQt6Gui.a \
        lib/libQt6Widgets.a lib/libQt6Test.a plugins/platforms/libqwindows.a \
        plugins/styles/libqwindowsvistastyle.a; do
        [ -s "$prefijo/$archivo" ] || { echo "$prefijo/$archivo"; return 1; }
    done
}

# The stage, and in the build Ninja's step count, from the log's last lines.
avance() {
    local etapa paso
    etapa=$(grep '^== ' "$registro" | tail -n 1 | cut -c4-)
    paso=$(tail -n 20 "$registro" | grep -o '^\[[0-9]*/[0-9]*\]' | tail -n 1 || true)
    echo "Qt for Windows, $(( (SECONDS - inicio) / 60 )) of about $minutos minutes: ${etapa:-starting} $paso" >&2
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
if ! falta=$(qt_instalado); then
    echo "Qt for Windows was built but not installed whole: $falta is missing;" \
        "the log is $registro" >&2
    exit 1
fi
touch "$prefijo/.completo"
quita_fuentes
echo "$prefijo"
