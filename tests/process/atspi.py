#!/usr/bin/env python3
"""The main window read through AT-SPI, as a screen reader reads it.

atspi.py TITLE nombres: every input field of the window named TITLE is named by its caption
and labelled by it, and the DV field has no description yet.
atspi.py TITLE descripcion TEXT: the DV field's description becomes TEXT.
Each waits a bounded time for the tree to show it, then fails saying what it found.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

ESPERA = 20  # seconds

# Each field's name: its caption's text, as the window shows it.
CAMPOS = [
    "Clave:",
    "RUC:",
    "DV:",
    "Razón social:",
    "Dirección fiscal: ",
    "Teléfonos:",
    "Información opcional:",
    "Modelo:",
    "Serial:",
]
CAMPO_DV = "DV:"
DE_TEXTO = {Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.PASSWORD_TEXT}


def descendientes(objeto):
    for i in range(objeto.get_child_count()):
        hijo = objeto.get_child_at_index(i)
        if hijo is not None:
            yield hijo
            yield from descendientes(hijo)


def ventana(titulo):
    escritorio = Atspi.get_desktop(0)
    for i in range(escritorio.get_child_count()):
        aplicacion = escritorio.get_child_at_index(i)
        if aplicacion is None:
            continue
        for j in range(aplicacion.get_child_count()):
            marco = aplicacion.get_child_at_index(j)
            if marco is not None and marco.get_name() == titulo:
                return marco
    return None


def campos(titulo):
    """The window's input fields, by name; None while the tree does not show the window."""
    marco = ventana(titulo)
    if marco is None:
        return None
    marco.clear_cache()
    return {c.get_name(): c for c in descendientes(marco) if c.get_role() in DE_TEXTO}


def espera(condicion):
    """Asks condicion until it gives something true or ESPERA seconds pass; its last answer."""
    limite = time.monotonic() + ESPERA
    while True:
        try:
            respuesta = condicion()
        except GLib.Error:
            respuesta = None  # the window or a child went away while walked
        if respuesta or time.monotonic() > limite:
            return respuesta
        time.sleep(0.05)


def etiquetas(campo):
    """The names and roles of what the field says it is labelled by."""
    return [
        (r.get_target(k).get_name(), r.get_target(k).get_role_name())
        for r in campo.get_relation_set()
        if r.get_relation_type() == Atspi.RelationType.LABELLED_BY
        for k in range(r.get_n_targets())
    ]


def nombres(titulo):
    hallados = espera(lambda: (c := campos(titulo)) and len(c) >= len(CAMPOS) and c)
    if not hallados:
        hallados = campos(titulo)  # what the window shows once the wait is over
    if hallados is None:
        return [f"no window \"{titulo}\" appeared through AT-SPI within {ESPERA} s"]
    fallos = []
    if sorted(hallados) != sorted(CAMPOS):
        fallos.append(f"the input fields are named {sorted(hallados)}, not {sorted(CAMPOS)}")
    for nombre in CAMPOS:
        campo = hallados.get(nombre)
        if campo is None:
            continue
        if etiquetas(campo) != [(nombre, "label")]:
            fallos.append(f"field \"{nombre}\" is labelled by {etiquetas(campo)}")
    if CAMPO_DV in hallados and hallados[CAMPO_DV].get_description():
        fallos.append(f"the DV field starts described as \"{hallados[CAMPO_DV].get_description()}\"")
    return fallos


def descripcion(titulo, esperada):
    def actual():
        dv = (campos(titulo) or {}).get(CAMPO_DV)
        return dv.get_description() if dv is not None else None

    if espera(lambda: actual() == esperada):
        return []
    return [f"the DV field is described as \"{actual()}\", not \"{esperada}\""]


def main():
    titulo, orden = sys.argv[1], sys.argv[2]
    fallos = nombres(titulo) if orden == "nombres" else descripcion(titulo, sys.argv[3])
    for fallo in fallos:
        print(f"FAIL: {fallo}", file=sys.stderr)
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
