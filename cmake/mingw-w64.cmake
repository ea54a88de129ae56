# Cross-building the Windows program on Linux with Debian's mingw-w64 (the
# posix threads variant, which has std::thread): 64-bit Windows, resources
# compiled by windres. Used by `make windows` (build-win/).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LUMAROW_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LUMAROW_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMAROW_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMAROW_MINGW}-windres)

# Headers and libraries come from the Windows target's tree only; programs
# run during the build come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${LUMAROW_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here run under Wine on the build machine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
