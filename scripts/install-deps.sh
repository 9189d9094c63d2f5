#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the screenshot need and
# this machine lacks. Safe to run again: it does nothing when all is there.
set -euo pipefail

paquetes=(
    build-essential cmake pkg-config
    qt6-base-dev libgl-dev libinih-dev
    libbenchmark-dev clang libclang-rt-14-dev
    xvfb xauth xdotool xclip imagemagick
    fonts-dejavu-core fonts-liberation
)

faltan=()
for paquete in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$paquete" 2>/dev/null | grep -q 'install ok installed' ||
        faltan+=("$paquete")
done
[ ${#faltan[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${faltan[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${faltan[@]}"
