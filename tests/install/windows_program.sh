# shellcheck shell=bash
# Shared by the package tests (sourced, not run): the Windows program to
# package. windows_program BUILD WORK [EXE] sets EXE to the program of
# `make windows` when there is one, else to a stand-in built into WORK from
# win_probe.cpp, carrying the build's version resource.
windows_program() {
    local build=$1 work=$2 here
    EXE=${3:-}
    [ -n "$EXE" ] && [ -f "$EXE" ] && return 0
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    EXE=$work/probe/lumarow.exe
    mkdir -p "$work/probe"
    x86_64-w64-mingw32-windres -I "$build/generated" "$here/../../res/version.rc" -O coff \
        -o "$work/probe/version.o" || fail "windres cannot compile the version resource"
    x86_64-w64-mingw32-g++-posix -municode -mwindows -static -O2 -Wall -Wextra -Werror \
        "$here/win_probe.cpp" "$work/probe/version.o" -o "$EXE" || fail "cannot build the stand-in program"
    note "no Windows build: packaging a stand-in built here"
}
