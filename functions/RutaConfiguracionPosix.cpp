#include "functions/RutaConfiguracion.h"

// No maker's library here says where it keeps its settings; only the library itself can.
QString rutaConfiguracionSistema()
{
    return {};
}
