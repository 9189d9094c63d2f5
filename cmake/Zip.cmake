# cmake -DZIP=zip -DPAQUETE=file.zip -DPROGRAMA=exe -DSIMULADOR=dll -DLEAME=txt -DFUENTES=dir
#       -DVERSION_PROGRAMA=1.0 -P Zip.cmake
# Lays out the zip's one top folder, named as the zip, and writes the zip: its files dated at
# the commit, in UTC, with no owner, access time or folder entries, so that two builds of one
# commit give the same bytes.
get_filename_component(carpeta ${PAQUETE} NAME_WLE)
get_filename_component(base ${PAQUETE} DIRECTORY)
set(raiz ${base}/paquete)
file(REMOVE_RECURSE ${raiz})
file(REMOVE ${PAQUETE})
file(MAKE_DIRECTORY ${raiz}/${carpeta}/simulador)
file(COPY_FILE ${PROGRAMA} ${raiz}/${carpeta}/fiscalizador.exe)
file(COPY_FILE ${SIMULADOR} ${raiz}/${carpeta}/simulador/KORVFI32.DLL)

# UTF-8 with a byte-order mark and CR LF, so that every Notepad and "type" shows it right,
# naming the folder it is in and the program's version.
file(READ ${LEAME} texto)
string(REPLACE "@CARPETA@" "${carpeta}" texto "${texto}")
string(REPLACE "@VERSION@" "${VERSION_PROGRAMA}" texto "${texto}")
string(REPLACE "\r\n" "\n" texto "${texto}")
string(REPLACE "\n" "\r\n" texto "${texto}")
string(ASCII 239 187 191 marca)
file(WRITE ${raiz}/${carpeta}/LEAME.txt "${marca}${texto}")

execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                        git -C ${FUENTES} log -1 --format=%cd --date=format-local:%Y%m%d%H%M.%S
                OUTPUT_VARIABLE fecha OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE estado ERROR_QUIET)
if(NOT estado EQUAL 0 OR fecha STREQUAL "")
    # Any date made up here would differ from another builder's.
    message(FATAL_ERROR "No git commit in ${FUENTES} to date the zip's files from: build from a git clone")
endif()
set(archivos ${carpeta}/fiscalizador.exe ${carpeta}/LEAME.txt ${carpeta}/simulador/KORVFI32.DLL)
foreach(archivo IN LISTS archivos)
    file(CHMOD ${raiz}/${archivo} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC touch -t ${fecha} ${raiz}/${archivo}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -X -D -q ${PAQUETE} ${archivos}
                WORKING_DIRECTORY ${raiz}
                COMMAND_ERROR_IS_FATAL ANY)
