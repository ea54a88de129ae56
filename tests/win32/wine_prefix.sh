#!/usr/bin/env bash
# The Wine prefix of one test run, in the build folder: made afresh (the
# first boot of a prefix takes 12-22 s), with Wine told not to wait for a
# window manager (there is none on the tests' Xvfb, and each window hidden
# would cost about 2 s), or stopped at the end of the run.
#
# Usage: wine_prefix.sh make|stop PREFIX
# WINEARCH, WINEDEBUG and WINEDLLOVERRIDES come from the environment.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 make|stop PREFIX" >&2; exit 2; }
action=$1
export WINEPREFIX=$2
fail() { echo "wine_prefix: $*" >&2; exit 1; }
command -v wine >/dev/null || fail "wine is not installed (make windows)"

case $action in
    make)
        # Only a folder this script made (it holds its mark) is removed.
        if [ -e "$WINEPREFIX" ]; then
            [ -f "$WINEPREFIX/.lumarow-test-prefix" ] || fail "$WINEPREFIX exists and is not a test prefix"
            wineserver -k 2>/dev/null || true
            rm -rf "$WINEPREFIX"
        fi
        mkdir -p "$WINEPREFIX"
        touch "$WINEPREFIX/.lumarow-test-prefix"
        # No display while booting: nothing of the prefix needs one.
        DISPLAY= wineboot --init >"$WINEPREFIX/boot.log" 2>&1 || fail "wineboot failed: $(tail -3 "$WINEPREFIX/boot.log" | tr '\n' ' ')"
        # Its session ends with it (Debian's wineserver keeps none): the
        # next program waits until it has, or it may meet the server
        # closing its socket ("recvmsg: Connection reset by peer").
        wineserver -w
        DISPLAY= wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$WINEPREFIX/boot.log" 2>&1 ||
            fail "cannot set Managed=N: $(tail -3 "$WINEPREFIX/boot.log" | tr '\n' ' ')"
        # The boot's session has no display: a program started while it
        # lives would draw its windows nowhere. Let it end (its registry
        # saved) before a test starts its own.
        wineserver -w
        echo "ok: Wine prefix $WINEPREFIX is ready"
        ;;
    stop)
        [ -d "$WINEPREFIX" ] || exit 0
        wineserver -k 2>/dev/null || true
        wineserver -w
        ;;
    *) fail "unknown action '$action' (make or stop)" ;;
esac
