# Sourced by the scripts and tests that keep a lock or a file beyond mktemp's: carpeta_propia
# FOLDER makes FOLDER, 0700, when it is missing, and fails, saying so in one line, when it is not
# this user's own (another user's, a link, or open to others): a file kept there is nobody
# else's to read, hold or replace. carpeta_del_usuario prints the user's own folder in /tmp
# (${TMPDIR:-/tmp}/fiscalizador-UID), checked so.
carpeta_propia() {
    mkdir -p -m 700 "$1" 2>/dev/null || true
    if [ -L "$1" ] || [ ! -d "$1" ] || [ "$(stat -c %u "$1")" != "$(id -u)" ] ||
        [ "$(stat -c %a "$1")" != 700 ]; then
        echo "$1 is not a folder of $(id -un)'s own, 0700: it holds this user's locks and" \
            "files, so another user's or an open one cannot be used (remove it, or set TMPDIR)" >&2
        return 1
    fi
}

carpeta_del_usuario() {
    local carpeta="${TMPDIR:-/tmp}/fiscalizador-$(id -u)"
    carpeta_propia "$carpeta" || return 1
    echo "$carpeta"
}
