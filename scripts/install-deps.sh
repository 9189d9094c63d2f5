#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the screenshot need and
# this machine lacks. With the argument "windows", also what the 32-bit Windows build needs: the
# MinGW cross-compiler, 32-bit Wine, and Qt's source. Safe to run again: it does nothing when
# all is there.
set -euo pipefail
source "$(dirname "$0")/utf8.sh"

paquetes=(
    build-essential cmake pkg-config git
    qt6-base-dev qt6-base-private-dev libgl-dev qt6-translations-l10n
    libbenchmark-dev clang clang-format libclang-rt-14-dev
    xvfb xauth xdotool x11-utils xclip imagemagick
    fonts-dejavu-core fonts-liberation poppler-utils
    at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0
)
windows=false
if [ "${1:-}" = windows ]; then
    windows=true
    # x86-64 binutils assemble a 64-bit DLL for the tests to refuse; zip writes the package;
    # icoutils' wrestool lists the binaries' resources with their language.
    paquetes+=(g++-mingw-w64-i686 binutils-mingw-w64-x86-64 wine wine32 dpkg-dev ninja-build zip
               icoutils)
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Asked right before the first step that needs root, so that a machine with all installed needs
# neither root nor sudo; a fresh Debian has no sudo, and its shell's "command not found" would
# read as apt's failure.
pide_root() {
    if [ -n "$sudo" ] && ! command -v sudo >/dev/null; then
        echo "Installing needs root, and sudo is not installed: run $0 as root," \
            "or as root install sudo (apt-get install sudo) and add $(id -un) to the group sudo," \
            "then log in again, since a group counts from the next login" >&2
        exit 1
    fi
}
actualizar=false
if $windows; then
    # wine32 is an i386 package; Qt for Windows is built from Debian's own source.
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        pide_root
        echo "Adding the i386 architecture to dpkg, for 32-bit Wine (dpkg --add-architecture i386)"
        $sudo dpkg --add-architecture i386
        actualizar=true
    fi
    if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        pide_root
        echo "Adding Debian's source packages (deb-src) to apt, for Qt's source:" \
            "/etc/apt/sources.list.d/fiscalizador-fuentes.sources"
        $sudo tee /etc/apt/sources.list.d/fiscalizador-fuentes.sources >/dev/null <<'FUENTES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
FUENTES
        actualizar=true
    fi
fi

faltan=()
for paquete in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$paquete" 2>/dev/null | grep -q 'install ok installed' ||
        faltan+=("$paquete")
done
if [ ${#faltan[@]} -eq 0 ] && ! $actualizar; then
    exit 0
fi

# Apt's thousands of lines are shown only when it fails; debconf's warning that apt-utils is
# missing, never.
registro="$(mktemp)"
trap 'rm -f "$registro"' EXIT
apt_callado() {
    $sudo env DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes apt-get -q "$@" \
        >>"$registro" 2>&1 && return 0
    grep -Ev '^(dl|pm)status:' "$registro" >&2
    echo "apt-get $1 failed; its output is above" >&2
    exit 1
}

# What apt does now, from the last of the status lines it writes among its own.
avance_apt() {
    local clase="" porcentaje texto
    read -r clase porcentaje texto < <(grep -E '^(dl|pm)status:' "$registro" | tail -n 1 |
        sed -E 's/^(dl|pm)status:.*:([0-9]+)(\.[0-9]*)?:(.*)$/\1 \2 \4/') || true
    case "$clase" in
    dl) echo "apt is downloading the packages: $porcentaje %" ;;
    pm) echo "apt is unpacking and setting up the packages: $porcentaje % ($texto)" ;;
    *) echo "apt is starting" ;;
    esac
}

# Installs the packages given; apt takes a minute or more, said in a line every 15 s.
apt_instala() {
    apt_callado -o APT::Status-Fd=1 install -y "$@" &
    local obra=$! inicio=$SECONDS
    while kill -0 "$obra" 2>/dev/null; do
        for _ in $(seq 15); do
            sleep 1
            kill -0 "$obra" 2>/dev/null || break
        done
        kill -0 "$obra" 2>/dev/null && echo "  $(avance_apt), $((SECONDS - inicio)) s in"
    done
    wait "$obra"
}

pide_root
apt_callado update
[ ${#faltan[@]} -eq 0 ] && exit 0
cuenta=$(apt-get install -s "${faltan[@]}" 2>/dev/null | grep -c '^Inst ' || true)
echo "Installing with apt ${faltan[*]} and what they need: $cuenta packages in all;" \
    "a line every 15 s says how far it is"
apt_instala "${faltan[@]}"
