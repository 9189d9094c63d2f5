# The zip a technician unpacks on Windows: the program, how to install it, and the virtual
# printer in a folder of its own, so that it never stands in for the maker's KORVFI32.DLL.
# "cmake --build . --target zip" writes it, the same bytes from every build of one commit.
set(FISCALIZADOR_ZIP ${CMAKE_BINARY_DIR}/fiscalizador-${PROJECT_VERSION}-windows-x86.zip)
find_program(ZIP zip REQUIRED)
# Made anew at every build: its files are dated at the commit, which a new commit changes even
# when no file of the zip does.
add_custom_target(zip
    COMMAND ${CMAKE_COMMAND} -DZIP=${ZIP} -DPAQUETE=${FISCALIZADOR_ZIP}
            -DPROGRAMA=$<TARGET_FILE:fiscalizador> -DSIMULADOR=$<TARGET_FILE:korvfi32>
            -DLEAME=${PROJECT_SOURCE_DIR}/docs/windows/LEAME.txt -DFUENTES=${PROJECT_SOURCE_DIR}
            -DVERSION_PROGRAMA=${PROJECT_VERSION}
            -P ${PROJECT_SOURCE_DIR}/cmake/Zip.cmake
    # Instead of the whole command line; scripts/windows-build.sh drops this line too.
    COMMENT "Writing ${FISCALIZADOR_ZIP}"
    BYPRODUCTS ${FISCALIZADOR_ZIP}
    VERBATIM)
add_dependencies(zip fiscalizador korvfi32)
