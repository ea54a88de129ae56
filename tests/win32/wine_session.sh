# Shared by the Wine tests and the Wine start-up benchmark (sourced, not
# run): the Windows programs under Wine on a private Xvfb, on top of the
# real-X helpers of tests/support/xsession.sh. Wine draws the frame itself
# (there is no window manager), so the client area lies inside the X window
# by the frame's border at the sides and bottom, and by the border, caption
# and menu bar at the top.
#
# The caller sets, before sourcing: EXE (lumarow.exe), REPLAY_EXE (the
# Windows replay tool), WORK (an empty folder), and the Wine environment
# (WINEPREFIX of a booted prefix, WINEARCH, WINEDEBUG, WINEDLLOVERRIDES).

# shellcheck source=tests/support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"

[ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || fail "no Wine prefix (WINEPREFIX='${WINEPREFIX:-}')"
command -v wine >/dev/null || fail "wine is not installed (make windows)"

# Wine's frame around the client at 96 dpi (the 548x370 client of a
# 560x420 window): the sizing border and client edge on every side, and
# above the client the caption and the menu bar too. set_wine_dpi changes
# them.
WINE_BORDER=6
WINE_TOP=44

# The desktop's dpi, as Windows' display settings keep it. Wine reads it
# whenever a program starts.
DPI_KEY='HKCU\Control Panel\Desktop'

# Each test ends its Wine session (its programs and the server, which
# saves the registry as it goes) before its X server goes: a session
# outliving its display would be found, broken, by the next test. A dpi
# the test set goes first: the prefix is the whole run's.
end_session() {
    local left=""
    if [ -n "${WINE_DPI_SET:-}" ] && ! wine reg delete "$DPI_KEY" /v LogPixels /f >>"$WORK/reg.out" 2>&1; then
        left="cannot remove LogPixels from the prefix: $(tail -2 "$WORK/reg.out" | tr '\n' ' ')"
    fi
    # -k only asks the server to end: wait for it, so that the next test
    # never connects to a server that is closing.
    wineserver -k 2>/dev/null || true
    wineserver -w
    cleanup
    [ -z "$left" ] || fail "$left"
}
trap end_session EXIT

# A session left running without this test's display (the prefix's boot,
# an earlier run) would take our programs in, and their windows would
# never reach our X server: start from none.
wineserver -k 2>/dev/null || true
wineserver -w

# A test that was stopped before its end may have left its dpi behind.
left_dpi='/^\[/ { desktop = index($0, "[Control Panel\\\\Desktop]") == 1 } desktop && /^"LogPixels"=/ { found = 1 } END { exit !found }'
if awk "$left_dpi" "$WINEPREFIX/user.reg" 2>/dev/null; then
    DISPLAY= wine reg delete "$DPI_KEY" /v LogPixels /f >/dev/null 2>&1 || fail "cannot remove a LogPixels left in the prefix"
    wineserver -w
fi

# One session for the whole test, kept by a server of its own until
# end_session ends it. Debian's wineserver (its wrapper passes -p0) ends a
# session the moment its last program ends, and a program started just
# then (the next replay, the game after the replays) can connect while the
# server closes its socket: "recvmsg: Connection reset by peer". The
# session's first program starts its services, after start_x, so on this
# test's display.
wineserver -p || fail "cannot start the Wine server of the test"

# The first Wine program of a session starts the session's own services
# first: seconds, more on a busy machine.
WINDOW_WAIT_S=30

# Sets the desktop's dpi for the Wine programs this test starts from now
# on: 144 or 192, at which Wine's frame is measured (it draws the frame at
# the dpi), or 1000, at which the tests only check that windows fit the
# screen. Call after start_x: it starts the session, on this display.
set_wine_dpi() {
    case $1 in
        144) WINE_BORDER=7 WINE_TOP=63 ;;
        192) WINE_BORDER=7 WINE_TOP=81 ;;
        1000) WINE_BORDER="" WINE_TOP="" ;;
        *) fail "no measured Wine frame at $1 dpi" ;;
    esac
    WINE_DPI_SET=1
    wine reg add "$DPI_KEY" /v LogPixels /t REG_DWORD /d "$1" /f >>"$WORK/reg.out" 2>&1 ||
        fail "cannot set LogPixels=$1: $(tail -2 "$WORK/reg.out" | tr '\n' ' ')"
}

# The programs that xsession.sh runs, as Wine runs them. Wherever the game
# runs, Wine keeps its error messages (and only those: GAME_WINEDEBUG),
# for a failure to show: a window that cannot be made says why there.
GAME_WINEDEBUG=-all,err+all
LUMAROW="$WORK/lumarow"
REPLAY="$WORK/replay"
printf '#!/bin/sh\nWINEDEBUG=%s exec wine %q "$@"\n' "$GAME_WINEDEBUG" "$EXE" >"$LUMAROW"
printf '#!/bin/sh\nexec wine %q "$@"\n' "$REPLAY_EXE" >"$REPLAY"
chmod +x "$LUMAROW" "$REPLAY"

# Wine maps a window before it has its last place and size, and shows it
# so for a moment. Seen: a frame 2 pixels narrow at a raised dpi; at
# 1000 dpi a frame of 1102 x 778 at 360,123, where it was asked for,
# before the program placed it at the size it got; a minimised frame at
# its whole width with the icon title's height (560 x 24). So a window's
# place (read_place) is looked at until the check $2 (a function of
# PLACE_* and of any further arguments given here) holds, up to 5 s; if it
# never does, this returns 1 with the last place seen in PLACE_*, for the
# failure to report.
await_place() {
    local _
    for _ in $(seq 50); do
        read_place "$1"
        "$2" "${@:3}" && return 0
        sleep 0.1
    done
    return 1
}

# Checks for await_place.
place_holds_client() {
    [ "$PLACE_W" = $((CLIENT_W * SCALE + 2 * WINE_BORDER)) ] &&
        [ "$PLACE_H" = $((CLIENT_H * SCALE + WINE_TOP + WINE_BORDER)) ]
}
place_spans_screen() { [ "$PLACE_W" = $((SCREEN_W + 2 * WINE_BORDER)) ]; }
place_on_screen() {
    [ "$PLACE_X" -ge 0 ] && [ "$PLACE_Y" -ge 0 ] &&
        [ $((PLACE_X + PLACE_W)) -le "$SCREEN_W" ] && [ $((PLACE_Y + PLACE_H)) -le "$SCREEN_H" ]
}
place_has_size() { [ "$PLACE_W" = "$1" ] && [ "$PLACE_H" = "$2" ]; }
place_is_icon() { [ "$PLACE_W" -lt "$CLIENT_W" ] && [ "$PLACE_H" -lt "$CLIENT_H" ]; }

# What the session looks like when the game's window has not come: whether
# the X server answers, the named windows on the display with their
# programs, Wine's programs, and the game's last words.
session_state() {
    local x="the X server answers" windows programs
    xdpyinfo >/dev/null 2>&1 || x="the X server does not answer: $(tail -2 "$WORK/xvfb.log" | tr '\n' ' ')"
    windows=$(xwininfo -root -children 2>/dev/null | sed -n 's/^ *0x[0-9a-f]* \("[^"]*"\): (\("[^"]*"\).*/\1 \2/p' |
        sort | uniq -c | awk '{ $1 = $1 "x"; print }' | paste -sd, -)
    programs=$(ps -eo comm= | grep -i '\.exe$' | sort | uniq -c | awk '{ print $2 ($1 > 1 ? " x" $1 : "") }' | paste -sd' ' -)
    echo "$x; windows: ${windows:-none}; Wine's programs: ${programs:-none}; the program said: $(tail -3 "$WORK/lumarow.out" | tr '\n' ' ')"
}

# Sets MAIN to the game's window named Lumarow once it exists, up to
# WINDOW_WAIT_S s; fails at once if the game (GAME_PID, which may be a
# starter that runs it) ends first, and otherwise with the session's state
# when the time is up.
await_game_window() {
    local waited=0
    MAIN=$(wait_window Lumarow "$GAME_PID") || waited=$?
    [ "$waited" = 0 ] && return 0
    if [ "$waited" = 2 ]; then
        local status=0
        wait "$GAME_PID" || status=$?
        fail "the program ended with status $status before a window named Lumarow appeared; $(session_state)"
    fi
    fail "no window named Lumarow appeared in $WINDOW_WAIT_S s and the program still runs; $(session_state)"
}

# Finds the frame named Lumarow and its client area: MAIN (the X window),
# FRAME_W and FRAME_H (its size), CLIENT_X and CLIENT_Y (the client's
# top-left corner on the screen). The frame is waited for until it holds
# a client of the size that the tests' pictures have, enlarged SCALE
# times, or, given $1 and $2, until the check $1 holds ($2 says what it
# asks, for the failure).
find_frame() {
    await_game_window
    await_place "$MAIN" "${1:-place_holds_client}" ||
        fail "the frame is ${PLACE_W}x$PLACE_H at $PLACE_X,$PLACE_Y, not ${2:-"a $((CLIENT_W * SCALE))x$((CLIENT_H * SCALE)) client in Wine's frame"}"
    FRAME_W=$PLACE_W FRAME_H=$PLACE_H
    CLIENT_X=$((PLACE_X + WINE_BORDER)) CLIENT_Y=$((PLACE_Y + WINE_TOP))
}

# Fails unless window $1 (named $2 in the message) comes to lie wholly on
# the screen.
expect_on_screen() {
    await_place "$1" place_on_screen ||
        fail "$2 is ${PLACE_W}x$PLACE_H at $PLACE_X,$PLACE_Y: not all of it on the ${SCREEN_W}x$SCREEN_H screen"
}

# The frame's centre on the screen, as X,Y.
frame_centre() {
    echo "$((CLIENT_X - WINE_BORDER + FRAME_W / 2)),$((CLIENT_Y - WINE_TOP + FRAME_H / 2))"
}

# Makes the frame $1 x $2 pixels as a person does: its bottom-right corner,
# which Wine's frame offers for sizing, dragged with the mouse. The
# client's corner stays where it is.
drag_frame_to() {
    read_place "$MAIN"
    xdotool mousemove $((PLACE_X + FRAME_W - 2)) $((PLACE_Y + FRAME_H - 2)) mousedown 1 sleep 0.2 \
        mousemove $((PLACE_X + $1 - 2)) $((PLACE_Y + $2 - 2)) sleep 0.2 mouseup 1
    await_place "$MAIN" place_has_size "$1" "$2" ||
        fail "dragging its corner made the frame ${PLACE_W}x$PLACE_H, not ${1}x$2"
    FRAME_W=$PLACE_W FRAME_H=$PLACE_H
}

# Starts the game as `wine lumarow.exe` does (show command SW_SHOWDEFAULT).
start_game() {
    "$LUMAROW" >"$WORK/lumarow.out" 2>&1 &
    GAME_PID=$!
    CLEANUP_PIDS+=("$GAME_PID")
    find_frame
}

# Mouse input at screen pixels from the client's corner: click_screen
# BUTTON X Y (xsession.sh's click takes client pixels).
click_screen() {
    xdotool mousemove "$((CLIENT_X + $2))" "$((CLIENT_Y + $3))" click "$1"
}

# Keys typed into the given window, once it has the keyboard focus. A
# window that Wine is still mapping refuses the focus (X's BadMatch, which
# ends xdotool before it types anything): that is tried again shortly.
keys_to() {
    local id=$1 try
    shift
    for try in 1 2 3 4 5; do
        xdotool windowfocus --sync "$id" key --delay 50 "$@" 2>"$WORK/keys.err" && return 0
        sleep 0.3
    done
    fail "cannot type into window $id: $(head -1 "$WORK/keys.err")"
}

# Waits until process $1 has ended and checks that its status is 0.
expect_exit_zero() {
    wait_ended "$1" 5 "$2"
    [ "$ENDED_STATUS" = 0 ] ||
        fail "$2 ended the program with status $ENDED_STATUS: $(tail -5 "$WORK/lumarow.out")"
}
