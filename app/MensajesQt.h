#pragma once

#include "app/DialogoGuardar.h"
#include "printer/Mensajes.h"

// Message boxes as the operator sees them, with Spanish button texts; a detail shows below the
// text in the edit fields' fixed-pitch font. A box with a report has Qt's details area with it,
// and "Guardar informe…", which saves its text and details where the save dialog says.
class MensajesQt : public Mensajes
{
public:
    // Over the system's save dialog.
    MensajesQt() : dialogo_(dialogoSistema_) {}
    explicit MensajesQt(DialogoGuardar &dialogo) : dialogo_(dialogo) {}

    Respuesta abre(const Caja &caja) override;

private:
    DialogoGuardarSistema dialogoSistema_;
    DialogoGuardar &dialogo_;
};
