#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the virtual printer.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
# The scripts it calls bring their own locale; the program keeps the caller's, whose date format
# its confirmation shows.
# Before anything is installed or built: without a display there is nothing to show.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the window on: run this from a desktop session. Without one," \
        "scripts/test.sh runs every test and scripts/screenshot.sh draws the window into docs/." >&2
    exit 1
fi
"$raiz/scripts/install-deps.sh"
echo "Building the program and the virtual printer into build/ (only what changed)," \
    "then starting build/bin/fiscalizador"
# The program brings the virtual printer; the tests and benchmarks are scripts/test.sh's.
"$raiz/scripts/build.sh" build --target fiscalizador
# A shell outside a desktop session (root's, su, ssh) may have no session folder; Qt would warn
# of it and use one in /tmp anyway. It must be the user's alone: the program's lock is there.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    source "$raiz/scripts/propia.sh"
    export XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/runtime-$(id -un)"
    carpeta_propia "$XDG_RUNTIME_DIR" || exit 1
fi
exec "$raiz/build/bin/fiscalizador"
