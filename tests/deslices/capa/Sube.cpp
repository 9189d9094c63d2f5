// Reaches another layer's header by its path rather than through the layers.
#include "../../../functions/AbridorTexto.h"
