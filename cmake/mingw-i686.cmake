# Cross-compiles for 32-bit Windows with MinGW-w64. The posix-threads compilers, since Qt
# needs std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Qt finds its host tools through packages outside the Windows root.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Wine runs what the build makes, for the tests.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
