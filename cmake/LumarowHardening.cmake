# The protections a distribution's build gives a program, for the builds
# without the sanitizers (which bring their own run-time checks). Included
# by the root CMakeLists.txt.
#
# Linux (ELF): position-independent executables, the stack protector,
# fortified C library calls, stack clash probes, control-flow protection
# (endbr64 at every indirect branch target, and the IBT/SHSTK mark when the
# C library's start files carry it too: Debian 12's do not, so the linker
# rightly leaves the mark off), read-only relocations, immediate binding.
# Windows (PE, mingw-w64): ASLR with high entropy and DEP, the stack
# protector and fortified calls (both from GCC's libssp, linked statically).
# WebAssembly has neither a native stack to protect nor relocations.
#
# Fortify works only where the optimiser sees the object sizes: optimised
# builds only.
set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)

if(EMSCRIPTEN)
  return()
endif()

# A format string that is not a literal and has no arguments is a hole.
add_compile_options(-Wformat -Werror=format-security -fstack-protector-strong)

if(WIN32)
  # mingw-w64's headers fortify at most at level 2. The driver links libssp
  # (the stack protector's guard and the fortified calls) when it links
  # with -fstack-protector-strong.
  add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
  add_link_options(-fstack-protector-strong)
  # binutils 2.36 and later set these already; said here so that an older
  # linker cannot drop them.
  add_link_options(LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
  return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=3>
                    -fstack-clash-protection -fcf-protection)
add_link_options(LINKER:-z,relro LINKER:-z,now)
