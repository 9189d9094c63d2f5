#!/usr/bin/env bash
# Takes the figures that README.md and docs/ give, on a fresh Debian 12: makes a new minimal root
# with debootstrap in the folder given (/var/tmp/fiscalizador-medidas by default, made anew), puts
# a git clone of this repository's commit in it, and there, as root, with no locale and pinned to
# two cores (taskset -c 0,1, or the cores given as the second argument), follows the README as a
# newcomer would: start.sh on a display of its own, twice, test.sh, the benchmarks, the fuzz
# targets, windows.sh (building Qt for Windows once) and windows.sh again.
# The program reaches the display through its abstract socket, which a chroot shares.
# Each step's lines go to FOLDER-NAME.log, each after the seconds since the step began; the
# figures go to FOLDER.txt as they are taken. Needs root, debootstrap (apt-get install
# debootstrap), Xvfb and xdotool, and about 7 GB in FOLDER; takes 45 minutes on a busy machine.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
source "$raiz/scripts/utf8.sh"
source "$raiz/scripts/ventana.sh"
nueva="${1:-/var/tmp/fiscalizador-medidas}"
nucleos="${2:-0,1}"
medidas="$nueva.txt"
if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null; then
    echo "Making a fresh root needs root and debootstrap (apt-get install debootstrap)" >&2
    exit 1
fi

montados=()
xvfb_pid=""
vigia=""
desmonta() {
    local punto
    [ -z "$vigia" ] || kill "$vigia" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -f "$nueva-pantalla" "$nueva-pantalla.autoridad"
    for punto in "${montados[@]}"; do
        umount -R "$punto" 2>/dev/null || umount -R -l "$punto" || true
    done
    montados=()
}
trap desmonta EXIT
monta() {
    mkdir -p "$nueva$2"
    mount "${@:3}" "$1" "$nueva$2"
    montados=("$nueva$2" "${montados[@]}")
}

# A root left by an earlier run goes only once nothing is mounted in it.
if [ -e "$nueva" ]; then
    if findmnt -rn -o TARGET | grep -q "^$nueva/"; then
        echo "Something is still mounted under $nueva: unmount it first (findmnt | grep $nueva)" >&2
        exit 1
    fi
    rm -rf "$nueva"
fi
commit=$(git -C "$raiz" rev-parse HEAD)
{
    echo "commit $(git -C "$raiz" log -1 --format='%h %cd' --date=format:'%Y-%m-%d %H:%M')"
    echo "date $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "machine $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(nproc) cores," \
        "$(free -g | awk '/^Mem:/ {print $2}') GB; the root's steps on cores $nucleos"
} >"$medidas"

# Seconds since the first argument (in $EPOCHREALTIME's microseconds), to a tenth.
desde() {
    local decimas=$(( (${EPOCHREALTIME/./} - $1) / 100000 ))
    echo "$((decimas / 10)).$((decimas % 10))"
}
# Each line read, after the seconds since the microsecond given.
sella() {
    local linea
    while IFS= read -r linea; do
        printf '%7s %s\n' "$(desde "$1")" "$linea"
    done
}
# The longest time without a line in the log given, up to the seconds given, and the line it
# followed.
silencio() {
    awk -v fin="$2" '{ if ($1 - antes > mayor) { mayor = $1 - antes; tras = previa } antes = $1
                       previa = $0 }
        END { if (fin - antes > mayor) { mayor = fin - antes; tras = previa }
              printf "%.1f s, after: %s\n", mayor, tras }' "$1"
}
anota() { echo "$*" | tee -a "$medidas"; }
# Megabytes under the root's folder given, less those given after it.
mb() {
    local fuera=() carpeta
    for carpeta in "${@:2}"; do
        fuera+=(--exclude="$nueva$carpeta")
    done
    du -sxm "${fuera[@]}" "$nueva$1" | cut -f1
}

ambiente=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb)
en_raiz() { taskset -c "$nucleos" chroot "$nueva" /usr/bin/env -i "${ambiente[@]}" "$@"; }

# paso NAME COMMAND...: runs COMMAND in the root, logged, and notes its seconds, its CPU seconds
# and its longest silence, and whether it failed.
paso() {
    local nombre="$1" inicio=${EPOCHREALTIME/./} estado tiempo
    shift
    echo "$(date -u +%H:%M:%S) $nombre…"
    TIMEFORMAT='%U %S'
    set +e
    { time en_raiz "$@" 2>&1 | sella "$inicio" >"$nueva-$nombre.log"; } 2>"$nueva-$nombre.cpu"
    estado=$?
    set -e
    segundos=$(desde "$inicio")
    tiempo=$(tail -n 1 "$nueva-$nombre.cpu")
    cpu=$(awk '{ printf "%.0f", $1 + $2 }' <<<"$tiempo")
    # A failing suite still gives its times, and the steps after it need only its build.
    if [ "$estado" -ne 0 ]; then
        anota "$nombre FAILED (exit status $estado); its log is $nueva-$nombre.log"
    fi
    anota "$nombre: $segundos s, $cpu CPU-s;" \
        "longest silence $(silencio "$nueva-$nombre.log" "$segundos")"
}

# start_NAME: start.sh until the main window is on the display, then the program is ended.
arranque() {
    local nombre="$1" inicio=${EPOCHREALTIME/./} programa ventana=""
    echo "$(date -u +%H:%M:%S) $nombre…"
    # Not through en_raiz, so that the process started is the program start.sh becomes.
    taskset -c "$nucleos" chroot "$nueva" /usr/bin/env -i "${ambiente[@]}" DISPLAY="$DISPLAY" \
        XAUTHORITY=/root/autoridad /root/repo/scripts/start.sh \
        > >(sella "$inicio" >"$nueva-$nombre.log") 2>&1 &
    programa=$!
    for _ in $(seq 9000); do
        ventana=$(xdotool search --onlyvisible --name "^Fiscalizador de impresoras Korvelan$" \
            2>/dev/null | head -n 1) || true
        [ -n "$ventana" ] && break
        kill -0 "$programa" 2>/dev/null || break
        sleep 0.1
    done
    segundos=$(desde "$inicio")
    kill "$programa" 2>/dev/null || true
    wait "$programa" || true
    if [ -z "$ventana" ]; then
        tail -n 40 "$nueva-$nombre.log" >&2
        echo "$nombre: no window; its log is $nueva-$nombre.log" >&2
        exit 1
    fi
    anota "$nombre until the window: $segundos s; longest silence" \
        "$(silencio "$nueva-$nombre.log" "$segundos")"
}

echo "$(date -u +%H:%M:%S) a fresh Debian 12 into $nueva (debootstrap --variant=minbase)…"
inicio=${EPOCHREALTIME/./}
debootstrap --variant=minbase bookworm "$nueva" http://deb.debian.org/debian \
    >"$nueva-debootstrap.log" 2>&1
echo "debootstrap: $(desde "$inicio") s" >>"$medidas"
# The root reaches apt's sources as this machine does.
cp /etc/resolv.conf "$nueva/etc/resolv.conf"
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    cp /etc/apt/sources.list.d/debian.sources "$nueva/etc/apt/sources.list.d/"
    rm -f "$nueva/etc/apt/sources.list"
fi
for ajuste in /etc/apt/apt.conf.d/*; do
    if grep -q '^Acquire::' "$ajuste"; then
        cp "$ajuste" "$nueva/etc/apt/apt.conf.d/"
    fi
done
monta proc /proc -t proc
monta sys /sys -t sysfs
monta /dev /dev --rbind
mount --make-rslave "$nueva/dev"
git clone -q "$raiz" "$nueva/root/repo"
git -C "$nueva/root/repo" checkout -q "$commit"

inicia_xvfb "$nueva-pantalla" 1280x1024x24 || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(cat "$nueva-pantalla")"
cp "$XAUTHORITY" "$nueva/root/autoridad"

arranque start-primero
anota "apt's cache after the first start.sh: $(mb /var/cache/apt/archives) MB"
arranque start-segundo
paso test /root/repo/scripts/test.sh
grep -aE 'tests passed|Total Test time' "$nueva-test.log" | cut -c9- | tee -a "$medidas" || true
anota "build/ after test.sh: $(mb /root/repo/build) MB"
paso bench /root/repo/build/bin/bench
paso fuzz /root/repo/tests/fuzz/run.sh 30

paso paquetes-windows /root/repo/scripts/install-deps.sh windows
anota "apt's cache once the Windows packages are in: $(mb /var/cache/apt/archives) MB"
anota "the root with every package: $(mb / /root /tmp) MB," \
    "without apt's cache and lists $(mb / /root /tmp /var/cache/apt /var/lib/apt/lists) MB"
# Qt's source and build folder is largest just before it is removed: looked at every 20 s.
fuentes="$nueva/root/.cache/fiscalizador/src"
(
    mayor=0
    while sleep 20; do
        ahora=$(du -sxm "$fuentes" 2>/dev/null | cut -f1) || continue
        [ "${ahora:-0}" -le "$mayor" ] || { mayor=$ahora; echo "$mayor" >"$nueva-fuentes-qt"; }
    done
) &
vigia=$!
paso qt /root/repo/scripts/windows-qt.sh
kill "$vigia"
vigia=""
anota "Qt's source and build folder at its largest: $(cat "$nueva-fuentes-qt" 2>/dev/null) MB"
anota "the installed Qt for Windows: $(mb /root/.cache/fiscalizador/qt-6.4.2-win32-static) MB"
paso windows-primero /root/repo/scripts/windows.sh
grep -aE 'tests passed|Total Test time|Test +#[0-9]+: (tst_korvfi32_memory|tst_colgada)|SHA-256: ' \
    "$nueva-windows-primero.log" | cut -c9- | tee -a "$medidas" || true
anota "build-windows/ with its Wine prefix: $(mb /root/repo/build-windows) MB"
programa="$nueva/root/repo/build-windows/bin/fiscalizador.exe"
anota "fiscalizador.exe: $(du -m "$programa" | cut -f1) MB;" \
    "the zip: $(du -k "$nueva"/root/repo/build-windows/fiscalizador-*-windows-x86.zip | cut -f1) KB"
paso windows-segundo /root/repo/scripts/windows.sh
grep -aE 'tests passed|Total Test time|Test +#[0-9]+: (tst_korvfi32_memory|tst_colgada)' \
    "$nueva-windows-segundo.log" | cut -c9- | tee -a "$medidas" || true
echo "The figures are in $medidas, each step's log beside it ($nueva-NAME.log)"
