# Sourced after comun.sh by the process tests that program a virtual printer through the main
# window. The program: carpetas says where its files are and how it starts, espera_por_llamada
# writes the printer's ini, arranca starts it and espera_fin waits for its end. Its windows, with
# the main one's id in principal: titulo reads a caption, otra_ventana waits for any other window,
# responde and caja answer one, teclas types into the main window. The programming: actualiza,
# prepara_fiscalizacion, escribe_contribuyente, confirma_fiscalizacion and fiscaliza go through it
# by keyboard; contiene, espera_identidad and memoria_completa read the fiscal memory.

# carpetas PROGRAM [LAUNCHER.exe], kept in programa and lanzador: with the launcher, PROGRAM is
# the Windows one, run by Wine. configuracion is the virtual printer's ini folder, memoria its
# fiscal memory, registros the program's record of a programming under way, and ejecuta the
# command that starts it. On Windows they are under LOCALAPPDATA, which Wine sets for itself
# unless the launcher says otherwise.
carpetas() {
    programa="$1"
    lanzador="${2:-}"
    if [ -n "$lanzador" ]; then
        configuracion="$temporal/korvfi32"
        memoria="$temporal/korvfi32/memoria.txt"
        registros="$temporal/fiscalizador"
        ejecuta=(wine "$lanzador" "LOCALAPPDATA=$(winepath -w "$temporal")" "$programa")
    else
        configuracion="$XDG_CONFIG_HOME/korvfi32"
        memoria="$XDG_STATE_HOME/korvfi32/memoria.txt"
        registros="$XDG_STATE_HOME/fiscalizador"
        ejecuta=("$programa")
    fi
    mkdir -p "$configuracion"
}

# Every call of the printer waits the milliseconds given. Its header cannot be read, so that the
# refresh ends with a box: the keys typed before its end would be dropped.
espera_por_llamada() {
    printf '[impresora]\nespera = %s\n[retornos]\nKorvelan_FI_ClichePropietario = 0\n' "$1" \
        >"$configuracion/korvfi32.ini"
}

# Starts the program and waits for its main window.
arranca() {
    lanza "${ejecuta[@]}"
    principal=$(espera_ventana "$titulo_principal") || falla "no main window appeared"
}

# Waits up to 5 s for the program to end, failing with the words given, and leaves its exit
# status in estado.
espera_fin() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && falla "$1"
    recoge "$pid"
    pid=""
}

titulo() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }

# The one visible window besides the main one, once it has appeared. Wine may show the main
# window under a second id for a moment: it is told by its title.
otra_ventana() {
    local ventana
    for _ in $(seq 300); do
        for ventana in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
            [ "$ventana" != "$principal" ] && [ "$(titulo "$ventana")" != "$titulo_principal" ] &&
                { echo "$ventana"; return 0; }
        done
        sleep 0.05
    done
    return 1
}

# responde WINDOW CAPTION KEY [WHAT]: checks the window's caption, gives it the key and waits for
# it to go; WHAT names the box in a failure.
responde() {
    local ventana="$1" esperado="$2" cual="${4:+ ($4)}"
    [ "$(titulo "$ventana")" = "$esperado" ] ||
        falla "box \"$esperado\" reads \"$(titulo "$ventana")\"$cual"
    xdotool windowfocus --sync "$ventana" key "$3"
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$ventana" || return 0
        sleep 0.05
    done
    falla "box \"$esperado\" stayed open$cual"
}

# caja CAPTION [WHAT]: waits for the next box and answers it with Return.
caja() {
    local ventana
    ventana=$(otra_ventana) || falla "no box \"$1\" appeared${2:+ ($2)}"
    responde "$ventana" "$1" Return "${2:-}"
}

teclas() { xdotool windowfocus --sync "$principal" key "$@"; }

ruc_de_prueba=155625946-2-2016

# With "Fiscalizar Equipo" greyed the focus starts on "Korvfi32.ini"; "Actualizar" comes after
# the key, RUC, DV, the three header fields and "Centrar texto".
actualiza() {
    teclas Tab Tab Tab Tab Tab Tab Tab Tab space
    caja "Error" "the header read"
}

# From the key's field on, leaving the focus on "Centrar texto".
escribe_contribuyente() {
    local texto
    for texto in CLAVE-01 "$ruc_de_prueba" 00 "LA ESPIGA, S.A." "CALLE 50" 507-1234; do
        xdotool type --delay 5 "$texto"
        xdotool key Tab
    done
}

prepara_fiscalizacion() {
    actualiza
    # Over the optional line, "Otras Funciones", "Fiscalizar Equipo" and "Korvfi32.ini".
    teclas Tab Tab Tab Tab Tab
    escribe_contribuyente
}

# Back from "Centrar texto" to "Fiscalizar Equipo", and yes to both questions.
confirma_fiscalizacion() {
    teclas shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
    caja "Confirmación" "the data"
    caja "Confirmación" "the date"
}

fiscaliza() {
    prepara_fiscalizacion
    confirma_fiscalizacion
}

contiene() { grep -qxF -- "$1" "$memoria" 2>/dev/null; }

# Waits up to 10 s for the identity, the first write of the programming.
espera_identidad() {
    for _ in $(seq 200); do
        contiene "ruc=$ruc_de_prueba" && return 0
        sleep 0.05
    done
    falla "the identity was never written"
}

# What the steps leave: on a new printer the clock and the Z switch (left off) change no line,
# but the steps go in order and the header is the last.
memoria_completa() {
    local clave
    for clave in "ruc=$ruc_de_prueba" "comprobante1=no importa" "comprobante2=no importa" \
        "comprobante3=no importa" "moneda=B/" "alicuotas=0700,1000,1500" \
        "reporte_z_automatico=no" "hora_limite_z=05" "cliche1=LA ESPIGA, S.A." \
        "cliche2=CALLE 50" "cliche3=507-1234"; do
        contiene "$clave" || return 1
    done
}
