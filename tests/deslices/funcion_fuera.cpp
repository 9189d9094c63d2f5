// The functions dialog made outside its window, where its X report would show its work in a
// window of its own choosing, or nowhere.
#include "functions/func.h"

#include <QWidget>

void fueraDeLaVentana(ImpresoraFiscal &impresora, Avance &avance, QWidget &dueno)
{
    TfFuncion dialogo(impresora, avance, dueno);
}
