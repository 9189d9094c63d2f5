#!/usr/bin/env bash
# The program started as a user would, with something at its record's path that is not its own
# record, or with a second copy programming the same printer:
#   enlace  a symbolic link to another file (under Wine, a Unix link in the prefix): a box names
#           the path and the link, nothing is sent, and the link's target keeps its bytes and mode;
#   fifo    a FIFO: the same, and the window never freezes on it;
#   valor   the record of a cut programming, in a folder the program made 0700, whose name holds
#           a line feed (%0A): "Actualizar" says in a box that names the file and the field, and
#           no header is sent from it;
#   dos     a second copy, in a session of its own, on the printer a first copy is programming:
#           refused with "Otra ventana está programando esta impresora." before anything is sent.
# registro_ajeno.sh PROGRAM CASE [LAUNCHER.exe CLIPBOARD.exe]: with the launcher, PROGRAM is the
# Windows one, run by Wine, and the other helper reads Wine's clipboard.
set -uo pipefail
caso="$2"

source "$(dirname "$0")/comun.sh"
source "$(dirname "$0")/fiscaliza.sh"

carpetas "$1" "${3:-}"
espera_por_llamada 0
abre_pantalla

serie=KV61000000001
registro="$registros/programacion-$(printf %s "$serie" | od -An -tx1 | tr -d ' \n').txt"
objetivo="$temporal/objetivo.txt"
nativo() { if [ -n "$lanzador" ]; then winepath -w "$1"; else echo "$1"; fi; }
portapapeles="${4:-}"
lee_portapapeles() {
    if [ -n "$portapapeles" ]; then
        WINEDEBUG=-all wine "$portapapeles" 2>/dev/null
    else
        xclip -o -selection clipboard 2>/dev/null
    fi
}

# The text of the box shown now, as Ctrl+C copies it; the box is then answered with Return.
texto_de_caja() {
    local ventana texto
    ventana=$(otra_ventana) || falla "no box appeared ($1)"
    texto=""
    [ -n "$portapapeles" ] || printf '' | xclip -selection clipboard >/dev/null 2>&1
    xdotool windowfocus --sync "$ventana" key ctrl+c
    for _ in $(seq 100); do
        texto=$(lee_portapapeles | tr -d '\r')
        [ -n "$texto" ] && break
        sleep 0.05
    done
    responde "$ventana" "$(titulo "$ventana")" Return "$1"
    echo "$texto"
}

# Answers the boxes that come, up to four, until one whose text holds the words given, which it
# leaves in texto.
caja_que_dice() {
    for _ in 1 2 3 4; do
        texto=$(texto_de_caja "$2")
        grep -qF -- "$1" <<<"$texto" && return 0
    done
    falla "no box said \"$1\" ($2); the last one: $texto"
}

sin_ruc() { ! grep -q '^ruc=.' "$memoria" 2>/dev/null; }

# Types the taxpayer's data into a new printer's window and presses "Fiscalizar Equipo": the
# refusal is the next box, before the confirmation of the data.
pide_fiscalizar() {
    prepara_fiscalizacion
    teclas shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
}

case "$caso" in
enlace | fifo)
    mkdir -p -m 700 "$registros"
    printf 'memoria fiscal de otra impresora\n' >"$objetivo"
    chmod 640 "$objetivo"
    if [ "$caso" = enlace ]; then
        ln -s "$objetivo" "$registro"
        hallado="un enlace simbólico"
    else
        mkfifo "$registro"
        hallado="una tubería con nombre (FIFO)"
    fi
    antes="$(stat -c '%a %s' "$objetivo") $(sha256sum <"$objetivo")"
    arranca
    fiscaliza
    caja_que_dice "En «$(nativo "$registro")» hay $hallado." "the refusal"
    sin_ruc || falla "the printer was programmed: $(cat "$memoria")"
    [ "$(stat -c '%a %s' "$objetivo") $(sha256sum <"$objetivo")" = "$antes" ] ||
        falla "the link's target changed: $(stat -c '%a' "$objetivo") $(cat "$objetivo")"
    if [ "$caso" = enlace ]; then
        [ -L "$registro" ] || falla "the link was replaced or removed"
    else
        [ -p "$registro" ] || falla "the FIFO was replaced or removed"
    fi
    ;;
valor)
    # A programming whose header is refused stays cut, its record kept.
    printf '[impresora]\nespera = 0\n[retornos]\nKorvelan_FI_ClichePropietario = 0\nKorvelan_FI_ProgramaClicheMFD = -2\n' \
        >"$configuracion/korvfi32.ini"
    arranca
    fiscaliza
    caja_que_dice "Proceso finalizado" "the closing box of the cut programming"
    kill "$pid" && recoge "$pid"
    pid=""
    [ -f "$registro" ] || falla "no record of the cut programming: $(ls -la "$registros")"
    [ "$(stat -c %a "$registros")" = 700 ] || falla "the record's folder is $(stat -c %a "$registros")"
    contiene "cliche1=" || falla "a header was written: $(grep cliche1 "$memoria")"
    sed -i 's/^nombre=.*/nombre=LA%0AESPIGA/' "$registro"
    printf '[impresora]\nespera = 0\n' >"$configuracion/korvfi32.ini"
    arranca
    teclas Tab Tab Tab Tab Tab Tab Tab Tab space
    caja_que_dice "El registro «$(nativo "$registro")» no se puede usar: «Razón social» tiene un \
carácter que el campo no admite, U+000A." "the unusable record"
    contiene "cliche1=" || falla "a header was written: $(grep cliche1 "$memoria")"
    grep -q '%0A' "$registro" || falla "the record was changed"
    ;;
dos)
    arranca
    primera=$pid
    primera_ventana=$principal
    pide_fiscalizar
    # The first copy waits at the confirmation of the data, its printer reserved.
    confirmacion=$(otra_ventana) || falla "the first copy asked nothing"
    [ "$(titulo "$confirmacion")" = "Confirmación" ] ||
        falla "the first copy shows \"$(titulo "$confirmacion")\""
    mkdir -m 700 "$temporal/sesion2"
    lanza env XDG_RUNTIME_DIR="$temporal/sesion2" "${ejecuta[@]}"
    segunda=$pid
    principal=""
    for _ in $(seq 200); do
        principal=$(xdotool search --all --onlyvisible --pid "$segunda" --name "^$titulo_principal\$" 2>/dev/null | head -n 1)
        [ -n "$principal" ] && break
        sleep 0.05
    done
    [ -n "$principal" ] || falla "the second copy showed no window"
    # Its own boxes only: the first copy's stays open meanwhile.
    otra_ventana() {
        local ventana
        for _ in $(seq 300); do
            for ventana in $(xdotool search --all --onlyvisible --pid "$segunda" --name '.' 2>/dev/null); do
                [ "$ventana" != "$principal" ] && [ "$(titulo "$ventana")" != "$titulo_principal" ] &&
                    { echo "$ventana"; return 0; }
            done
            sleep 0.05
        done
        return 1
    }
    pide_fiscalizar
    texto=$(texto_de_caja "the second copy's refusal")
    [ "$texto" = "Otra ventana está programando esta impresora." ] ||
        falla "the second copy's first box after «Fiscalizar Equipo»: $texto"
    sin_ruc || falla "the printer was programmed: $(cat "$memoria")"
    xdotool windowfocus --sync "$confirmacion" key Escape
    kill "$segunda" "$primera" 2>/dev/null
    pid=""
    ;;
*) falla "unknown case $caso" ;;
esac
echo "PASS: $caso"
