# cmake -DENTRADA=<file> -DSALIDA=<file> -DCAMBIOS=<text|text|...> -P Cambia.cmake
# Writes ENTRADA with each text at an odd place of CAMBIOS changed to the one after it; fails when
# one is not there, so that a slip that no longer applies is not taken for one refused.
file(READ ${ENTRADA} texto)
string(REPLACE "|" ";" cambios "${CAMBIOS}")
list(LENGTH cambios celdas)
math(EXPR ultima "${celdas} - 1")
foreach(busca_en RANGE 0 ${ultima} 2)
    math(EXPR pone_en "${busca_en} + 1")
    list(GET cambios ${busca_en} busca)
    list(GET cambios ${pone_en} pone)
    string(FIND "${texto}" "${busca}" donde)
    if(donde EQUAL -1)
        message(FATAL_ERROR "${ENTRADA} no longer holds \"${busca}\"")
    endif()
    string(REPLACE "${busca}" "${pone}" texto "${texto}")
endforeach()
file(WRITE ${SALIDA} "${texto}")
