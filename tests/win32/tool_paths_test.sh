#!/usr/bin/env bash
# The Windows tools given names outside the ANSI code page, outside
# Latin-1 too: replay.exe and rcembed.exe read and write files named in
# Chinese, and rcembed.exe refuses an output that is its own script under
# another spelling of the name (Windows compares names without case).
#
# Usage: tool_paths_test.sh REPLAY_EXE RCEMBED_EXE WORK
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 REPLAY_EXE RCEMBED_EXE WORK" >&2; exit 2; }
REPLAY_EXE=$1 RCEMBED_EXE=$2 WORK=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "ok: $*"; }
[ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || fail "no Wine prefix (WINEPREFIX='${WINEPREFIX:-}')"
command -v wine >/dev/null || fail "wine is not installed (make windows)"
rm -rf "$WORK" && mkdir -p "$WORK" && cd "$WORK"
# Wine reads the command line in the locale's encoding; the console tools
# need no display.
export LC_ALL=C.UTF-8
unset DISPLAY
# One session for the test, from none, kept by a server of its own: the
# tools run back to back, and a program started as the session of the one
# before ends may meet its server closing (wine_session.sh says more).
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p || fail "cannot start the Wine server of the test"
trap 'wineserver -k 2>/dev/null || true; wineserver -w' EXIT

# Runs a tool; STATUS gets its exit status, ERR its standard error.
run() {
    STATUS=0
    wine "$@" 2>err.txt || STATUS=$?
    ERR=$(tr -d '\r' <err.txt)
}

printf 'left 177 187\n' >游.events
run "$REPLAY_EXE" 游.events 游戏.bmp
[ "$STATUS" = 0 ] || fail "replay.exe 游.events 游戏.bmp: status $STATUS: $ERR"
[ "$(head -c 2 游戏.bmp 2>/dev/null)" = BM ] || fail "replay.exe wrote no picture 游戏.bmp: $(ls)"
note "replay.exe reads 游.events and writes 游戏.bmp"

printf '#include "游.h"\nP BITMAP "游戏.bmp"\n' >游.rc
printf '#define ID_P 5\n' >游.h
run "$RCEMBED_EXE" 游.rc 游.cpp
[ "$STATUS" = 0 ] || fail "rcembed.exe 游.rc 游.cpp: status $STATUS: $ERR"
grep -q '0x42,0x4d,' 游.cpp 2>/dev/null || fail "rcembed.exe did not build 游戏.bmp into 游.cpp: $(ls)"
note "rcembed.exe reads 游.rc, the 游.h it includes and the 游戏.bmp it names, and writes 游.cpp"

cp 游.rc before.rc
for out in 游.rc 游.RC 游戏.bmp; do
    run "$RCEMBED_EXE" 游.rc "$out"
    [ "$STATUS" = 1 ] || fail "rcembed.exe 游.rc $out: status $STATUS, not 1"
    [[ "$ERR" == *"cannot write: is also an input" ]] || fail "rcembed.exe 游.rc $out said: $ERR"
    cmp -s 游.rc before.rc || fail "rcembed.exe 游.rc $out changed the script"
done
[ "$(head -c 2 游戏.bmp)" = BM ] || fail "rcembed.exe 游.rc 游戏.bmp changed the picture"
note "rcembed.exe refuses to write over its script (also as 游.RC) or a file that it builds in"
