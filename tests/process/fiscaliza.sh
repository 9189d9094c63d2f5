# Sourced by the process tests that program a printer, after comun.sh: ini_lenta FOLDER [MS]
# writes a virtual printer's ini into the folder given; with the main window's id in principal, otra_ventana
# waits for any other window, caja answers the next box, and fiscaliza refreshes the printer,
# types a taxpayer's data and answers both confirmations. memoria_completa says whether the
# fiscal memory file given holds all twelve steps.

# Every call slowed to MS milliseconds, 300 unless given; the header's read refused, so that the
# refresh ends with a box: the keys typed before its end would be dropped.
ini_lenta() {
    mkdir -p "$1"
    printf '[impresora]\nespera = %s\n[retornos]\nKorvelan_FI_ClichePropietario = 0\n' \
        "${2:-300}" >"$1/korvfi32.ini"
}

# The one visible window besides the main one, once it has appeared.
otra_ventana() {
    for _ in $(seq 300); do
        for ventana in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
            [ "$ventana" != "$principal" ] && { echo "$ventana"; return 0; }
        done
        sleep 0.05
    done
    return 1
}

# Waits for the next box, checks its caption, answers it with Return and waits for it to go.
caja() {
    local esperado="$1" ventana
    ventana=$(otra_ventana) || falla "no box \"$esperado\" appeared"
    [ "$(xdotool getwindowname "$ventana")" = "$esperado" ] ||
        falla "box \"$esperado\" reads \"$(xdotool getwindowname "$ventana")\""
    xdotool windowfocus --sync "$ventana" key Return
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$ventana" || return 0
        sleep 0.05
    done
    falla "box \"$esperado\" stayed open"
}

teclas() { xdotool windowfocus --sync "$principal" key "$@"; }

ruc_de_prueba=155625946-2-2016

fiscaliza() {
    # With "Fiscalizar Equipo" greyed the focus starts on "Korvfi32.ini"; "Actualizar" comes
    # after the key, RUC, DV, the three header fields and "Centrar texto".
    teclas Tab Tab Tab Tab Tab Tab Tab Tab space
    caja "Error"
    # Over the optional line, "Otras Funciones", "Fiscalizar Equipo" and "Korvfi32.ini".
    teclas Tab Tab Tab Tab Tab
    for texto in CLAVE-01 "$ruc_de_prueba" 00 "LA ESPIGA, S.A." "CALLE 50" 507-1234; do
        xdotool type --delay 5 "$texto"
        xdotool key Tab
    done
    # Back from "Centrar texto" to "Fiscalizar Equipo".
    teclas shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
    caja "Confirmación"
    caja "Confirmación"
}

# What the steps leave: on a new printer the clock and the Z switch (left off) change no line,
# but the steps go in order and the header is the last.
memoria_completa() {
    local memoria="$1" clave
    for clave in "ruc=$ruc_de_prueba" "comprobante1=no importa" "comprobante2=no importa" \
        "comprobante3=no importa" "moneda=B/" "alicuotas=0700,1000,1500" \
        "reporte_z_automatico=no" "hora_limite_z=05" "cliche1=LA ESPIGA, S.A." \
        "cliche2=CALLE 50" "cliche3=507-1234"; do
        grep -qxF "$clave" "$memoria" 2>/dev/null || return 1
    done
}
