#pragma once

#include "AbridorGrabado.h"
#include "DiarioGrabado.h"
#include "ImpresoraFalsa.h"
#include "MensajesGrabados.h"
#include "RegistroEnMemoria.h"
#include "RelojFijo.h"
#include "app/Menu.h"
#include "fiscalization/Traza.h"

#include <QAbstractButton>
#include <QTest>

// The main window, shown, over a scripted printer, recorded boxes, a fixed clock and a recording
// editor, its trace timed by a fixed clock of its own and its log kept in memory; one per test,
// so nothing carries over.
class VentanaDePrueba
{
public:
    VentanaDePrueba() : ventana(impresora, mensajes, reloj, abridor, registro, traza)
    {
        ventana.show();
    }

    template <typename Control = QWidget> Control *control(const char *nombre)
    {
        auto *encontrado = ventana.findChild<Control *>(QLatin1String(nombre));
        if (!encontrado)
            qFatal("falta el control %s", nombre);
        return encontrado;
    }

    void pulsa(const char *boton)
    {
        QTest::mouseClick(control<QAbstractButton>(boton), Qt::LeftButton);
    }

    ImpresoraFalsa impresora;
    MensajesGrabados mensajes;
    RelojFijo reloj;
    AbridorGrabado abridor;
    RegistroEnMemoria registro;
    RelojFijo relojTraza;
    DiarioGrabado diario;
    Traza traza{relojTraza, diario, {QStringLiteral("Programa: de prueba")}};
    TfrmMenu ventana;
};
