# As a script, "cmake -DARCHIVOS=<file;...> -DMARCA=<file> -P Capas.cmake": fails, naming each
# one, when a file includes with "../", which climbs out of its folder past the layers; touches
# MARCA otherwise.
if(CMAKE_SCRIPT_MODE_FILE)
    set(subidas "")
    foreach(archivo IN LISTS ARCHIVOS)
        file(STRINGS ${archivo} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
        foreach(linea IN LISTS lineas)
            string(STRIP "${linea}" linea)
            list(APPEND subidas "${archivo}: ${linea}")
        endforeach()
    endforeach()
    if(subidas)
        list(JOIN subidas "\n  " lista)
        message(FATAL_ERROR "An include climbs out of its folder with \"../\"; include "
                            "\"<folder>/X.h\", which the layers allow or refuse:\n  ${lista}")
    endif()
    file(TOUCH ${MARCA})
    return()
endif()

# fiscalizador_exporta(TARGET [HEADER])
# The target's users reach its folder's headers as "<folder>/X.h", or HEADER alone, through a
# folder of the build tree that holds nothing else: an include of a layer above does not build.
# Nor does a "../" include in the folder's own files, which would reach any layer by its path.
function(fiscalizador_exporta target)
    fiscalizador_sin_subidas(${target})
    get_filename_component(carpeta ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(raiz ${PROJECT_BINARY_DIR}/capas/${target})
    if(ARGC GREATER 1)
        file(MAKE_DIRECTORY ${raiz}/${carpeta})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${ARGV1} ${raiz}/${carpeta}/${ARGV1} SYMBOLIC)
    else()
        file(MAKE_DIRECTORY ${raiz})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${raiz}/${carpeta} SYMBOLIC)
    endif()
    get_target_property(tipo ${target} TYPE)
    if(tipo STREQUAL INTERFACE_LIBRARY)
        target_include_directories(${target} INTERFACE ${raiz})
    else()
        target_include_directories(${target} PUBLIC ${raiz})
    endif()
endfunction()

# Before TARGET builds, and again whenever one of its folder's files changes, the check at the
# top of this file runs over them.
function(fiscalizador_sin_subidas target)
    file(GLOB archivos CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/*.c ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(marca ${CMAKE_CURRENT_BINARY_DIR}/${target}_sin_subidas.marca)
    add_custom_command(OUTPUT ${marca}
        COMMAND ${CMAKE_COMMAND} "-DARCHIVOS=${archivos}" -DMARCA=${marca}
                -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        DEPENDS ${archivos} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        COMMENT "Checking that no include of ${target}'s folder climbs out of it"
        VERBATIM)
    add_custom_target(${target}_sin_subidas DEPENDS ${marca})
    add_dependencies(${target} ${target}_sin_subidas)
endfunction()
