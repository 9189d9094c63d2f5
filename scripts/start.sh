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
exec "$raiz/build/bin/fiscalizador"
