#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the virtual printer.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/install-deps.sh"
"$raiz/scripts/build.sh" build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the window on: run this from a desktop session (or under xvfb-run)." >&2
    exit 1
fi
exec "$raiz/build/bin/fiscalizador"
