# fiscalizador_recursos(TARGET ARCHIVO name DESCRIPCION text [PROGRAMA])
# Windows resources for one binary, from cmake/recursos.rc.in and the project's version: its
# version information and, for the PROGRAMA, the application icon and its manifest.
function(fiscalizador_recursos objetivo)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "PROGRAMA" "ARCHIVO;DESCRIPCION" "")
    get_filename_component(ARG_INTERNO ${ARG_ARCHIVO} NAME_WE)
    set(salida ${CMAKE_CURRENT_BINARY_DIR}/${objetivo}_recursos)
    set(recursos_extra "")
    # The four numbers Explorer shows, the project's version padded with zeros.
    string(REPLACE "." ";" numeros "${PROJECT_VERSION}.0.0.0")
    list(SUBLIST numeros 0 4 numeros)
    list(JOIN numeros "." version_archivo)
    list(JOIN numeros "," version_comas)
    if(ARG_PROGRAMA)
        set(tipo VFT_APP)
        # The sizes Explorer asks for, from the one picture the program has.
        find_program(CONVERT convert REQUIRED)
        add_custom_command(OUTPUT ${salida}/icono.ico
            COMMAND ${CONVERT} ${PROJECT_SOURCE_DIR}/app/imagenes/icono.png -depth 8 -strip
                    -define icon:auto-resize=256,48,32,16 ${salida}/icono.ico
            DEPENDS ${PROJECT_SOURCE_DIR}/app/imagenes/icono.png
            VERBATIM)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/fiscalizador.manifest.in
                       ${salida}/${ARG_ARCHIVO}.manifest @ONLY)
        # RT_MANIFEST (24), id 1: the one Windows reads when it starts a program.
        string(CONCAT recursos_extra
            "1 ICON \"${salida}/icono.ico\"\n"
            "1 24 \"${salida}/${ARG_ARCHIVO}.manifest\"")
        set_source_files_properties(${salida}/recursos.rc PROPERTIES
            OBJECT_DEPENDS "${salida}/icono.ico;${salida}/${ARG_ARCHIVO}.manifest")
    else()
        set(tipo VFT_DLL)
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/cmake/recursos.rc.in ${salida}/recursos.rc @ONLY)
    target_sources(${objetivo} PRIVATE ${salida}/recursos.rc)
endfunction()
