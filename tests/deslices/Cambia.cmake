# cmake -DENTRADA=<file> -DSALIDA=<file> -DBUSCA=<text> -DPONE=<text> -P Cambia.cmake
# Writes ENTRADA with BUSCA changed to PONE; fails when BUSCA is not there, so that a slip that
# no longer applies is not taken for one refused.
file(READ ${ENTRADA} texto)
string(FIND "${texto}" "${BUSCA}" donde)
if(donde EQUAL -1)
    message(FATAL_ERROR "${ENTRADA} no longer holds \"${BUSCA}\"")
endif()
string(REPLACE "${BUSCA}" "${PONE}" texto "${texto}")
file(WRITE ${SALIDA} "${texto}")
