# cmake -DRAIZ=<source folder> -DCLANG_FORMAT=<program> -P Formato.cmake
# Fails when a C or C++ file that git tracks is not laid out as .clang-format says, showing
# where; without a git clone there is no list of tracked files, and it says so.
execute_process(COMMAND git -C ${RAIZ} ls-files -- *.c *.h *.cpp
                OUTPUT_VARIABLE salida RESULT_VARIABLE sinClon ERROR_QUIET)
if(sinClon)
    message("Not a git clone: no tracked files to check")
    return()
endif()
string(STRIP "${salida}" salida)
string(REPLACE "\n" ";" archivos "${salida}")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${archivos}
                WORKING_DIRECTORY ${RAIZ} RESULT_VARIABLE desvio)
if(desvio)
    message(FATAL_ERROR "Not as .clang-format lays them out (above); run clang-format -i on them")
endif()
