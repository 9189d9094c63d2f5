# The zip a technician unpacks on Windows: the program, how to install it, and the virtual
# printer in a folder of its own, so that it never stands in for the maker's KORVFI32.DLL.
install(FILES $<TARGET_FILE:fiscalizador> ${PROJECT_SOURCE_DIR}/docs/windows/LEAME.txt
        DESTINATION .)
install(FILES $<TARGET_FILE:korvfi32> DESTINATION simulador)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME fiscalizador-${PROJECT_VERSION}-windows-x86)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
