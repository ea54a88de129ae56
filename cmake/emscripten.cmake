# Cross-building the web page with Debian's emscripten: WebAssembly and the
# JavaScript that loads it. Used by `make web` (build-web/).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Debian's emscripten runs its JavaScript tools (at link time) under the
# system's node, which finds their modules (acorn) only in Debian's shared
# folder. The compiler itself reads the frozen system-library cache that
# the package ships, so nothing is built into a cache here.
set(LUMAROW_EMSCRIPTEN_ENV env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${LUMAROW_EMSCRIPTEN_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${LUMAROW_EMSCRIPTEN_ENV})
set(CMAKE_C_COMPILER_LAUNCHER ${LUMAROW_EMSCRIPTEN_ENV})
set(CMAKE_C_LINKER_LAUNCHER ${LUMAROW_EMSCRIPTEN_ENV})
