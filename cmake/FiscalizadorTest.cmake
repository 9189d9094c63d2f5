# fiscalizador_add_test(NAME SOURCES file... LIBRARIES target... [TIMEOUT seconds])
# One Qt Test executable, run by ctest on Qt's offscreen platform. A crash fails at once, without
# Qt Test's stack dump, which waits on a debugger that never comes; a hang fails after TIMEOUT,
# 60 s by default, well above what most suites take under Wine or a sanitizer; those that run
# for longer give their own.
function(fiscalizador_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TIMEOUT" "SOURCES;LIBRARIES")
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 60)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBRARIES})
    if(WIN32)
        # Under Wine, through a launcher that sets what Wine would not pass on: Qt's platform,
        # its messages and Qt Test's output on the standard streams rather than the debugger
        # (there is no console window), and fonts for the offscreen platform: Liberation's have
        # the metrics of Windows' Arial, Times New Roman and Courier New.
        qt_import_plugins(${name} INCLUDE Qt6::QOffscreenIntegrationPlugin)
        add_test(NAME ${name}
                 COMMAND lanzador QT_QPA_PLATFORM=offscreen QT_FORCE_STDERR_LOGGING=1
                         QTEST_DISABLE_STACK_DUMP=1
                         QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/liberation
                         $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_DISABLE_STACK_DUMP=1")
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()
