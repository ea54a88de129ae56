# Shared by the Wine tests and the Wine start-up benchmark (sourced, not
# run): the Windows programs under Wine on a private Xvfb, on top of the
# real-X helpers of tests/shell/xsession.sh. Wine draws the frame itself
# (there is no window manager), so the client area lies inside the X window
# by the frame's border at the sides and bottom, and by the border, caption
# and menu bar at the top.
#
# The caller sets, before sourcing: EXE (lumarow.exe), REPLAY_EXE (the
# Windows replay tool), WORK (an empty folder), and the Wine environment
# (WINEPREFIX of a booted prefix, WINEARCH, WINEDEBUG, WINEDLLOVERRIDES).

# shellcheck source=tests/shell/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell/xsession.sh"

[ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || fail "no Wine prefix (WINEPREFIX='${WINEPREFIX:-}')"
command -v wine >/dev/null || fail "wine is not installed (make windows)"

# Wine's frame around the 548x370 client of a 560x420 window: the sizing
# border and client edge on every side, and above the client the caption
# and the menu bar too.
WINE_BORDER=6
WINE_TOP=44

# Each test ends its Wine session (its programs and the server) before its
# X server goes: a session outliving its display would be found, broken, by
# the next test.
end_session() {
    wineserver -k 2>/dev/null || true
    cleanup
}
trap end_session EXIT

# A session left running without this test's display (the prefix's boot,
# an earlier run) would take our programs in, and their windows would
# never reach our X server: start from none.
wineserver -k 2>/dev/null || true
wineserver -w

# The first Wine program of a session starts the session's own services
# first: seconds, more on a busy machine.
WINDOW_WAIT_S=30

# The programs that xsession.sh runs, as Wine runs them.
LUMAROW="$WORK/lumarow"
REPLAY="$WORK/replay"
printf '#!/bin/sh\nexec wine %q "$@"\n' "$EXE" >"$LUMAROW"
printf '#!/bin/sh\nexec wine %q "$@"\n' "$REPLAY_EXE" >"$REPLAY"
chmod +x "$LUMAROW" "$REPLAY"

# Finds the frame named Lumarow and its client area: MAIN (the X window),
# FRAME_W and FRAME_H (its size), CLIENT_X and CLIENT_Y (the client's
# top-left corner on the screen). Wine's frame is checked to hold a client
# of the size that the tests' pictures have, unless $1 is "any" (a
# maximised frame).
find_frame() {
    MAIN=$(wait_window Lumarow) ||
        fail "no window named Lumarow appeared in $WINDOW_WAIT_S s; the program said: $(tail -3 "$WORK/lumarow.out" | tr '\n' ' ')"
    FRAME_W=$(window_info "$MAIN" Width)
    FRAME_H=$(window_info "$MAIN" Height)
    if [ "${1:-}" != any ]; then
        [ "$FRAME_W" = $((CLIENT_W + 2 * WINE_BORDER)) ] && [ "$FRAME_H" = $((CLIENT_H + WINE_TOP + WINE_BORDER)) ] ||
            fail "the frame is ${FRAME_W}x$FRAME_H, not a ${CLIENT_W}x$CLIENT_H client in Wine's frame"
    fi
    CLIENT_X=$(($(window_info "$MAIN" "Absolute upper-left X") + WINE_BORDER))
    CLIENT_Y=$(($(window_info "$MAIN" "Absolute upper-left Y") + WINE_TOP))
}

# Starts the game as `wine lumarow.exe` does (show command SW_SHOWDEFAULT).
start_game() {
    "$LUMAROW" >"$WORK/lumarow.out" 2>&1 &
    GAME_PID=$!
    CLEANUP_PIDS+=("$GAME_PID")
    find_frame
}

# Mouse input at client coordinates: click BUTTON X Y (1 left, 3 right).
click() {
    xdotool mousemove "$((CLIENT_X + $2))" "$((CLIENT_Y + $3))" click "$1"
}

# Keys typed into the given window, once it has the keyboard focus.
keys_to() {
    local id=$1
    shift
    xdotool windowfocus --sync "$id" key --delay 50 "$@"
}

# Waits until process $1 has ended and checks that its status is 0.
expect_exit_zero() {
    wait_ended "$1" 5 "$2"
    [ "$ENDED_STATUS" = 0 ] ||
        fail "$2 ended the program with status $ENDED_STATUS: $(tail -5 "$WORK/lumarow.out")"
}
