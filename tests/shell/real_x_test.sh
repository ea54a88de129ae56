#!/usr/bin/env bash
# The desktop program on a real (virtual) X server, driven as a person
# would drive it, its client area read back from the screen and compared
# with the headless program's pictures of the same events.
#
# Usage: real_x_test.sh CASE LUMAROW REPLAY WORK
#   CASE is one of the functions named case_* below.
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 CASE LUMAROW REPLAY WORK" >&2; exit 2; }
CASE=$1 LUMAROW=$2 REPLAY=$3 WORK=$4
rm -rf "$WORK" && mkdir -p "$WORK"
# shellcheck source=tests/shell/xsession.sh
source "$(dirname "$0")/xsession.sh"
# shellcheck source=tests/shell/board_checks.sh
source "$(dirname "$0")/board_checks.sh"

# A click on an empty cell puts the blue piece there and one red piece on
# another empty cell; nothing else changes. Clicks on either piece change
# nothing.
case_move() {
    start_x
    make_piece_references
    start_game
    expect_client "$START" "start-up picture"
    play_turn 4
    local expected=(empty empty empty empty blue empty empty empty empty) c red=-1 reds=0
    for c in 0 1 2 3 5 6 7 8; do
        if [ "${STATES[$c]}" = red ]; then red=$c; reds=$((reds + 1)); fi
    done
    [ "$reds" = 1 ] || fail "$reds red pieces after the first turn; cells: ${STATES[*]}"
    expected[$red]=red
    [ "${STATES[*]}" = "${expected[*]}" ] || fail "cells after the first turn: ${STATES[*]}"
    local outside
    outside=$(differing_outside_squares "$WORK/turn.ppm")
    [ "$outside" = 0 ] || fail "$outside pixels changed outside the two pieces"
    note "a click on the middle cell shows blue there and red on cell $red, nothing else"

    for c in 4 "$red"; do
        click 1 $(cell_centre "$c")
        sleep 0.3
        expect_client "$WORK/turn.ppm" "a click on the occupied cell $c"
    done
    note "clicks on the blue and the red piece change nothing"
}

# The start-up picture equals the headless program's, pixel for pixel.
case_startup() {
    start_x
    reference start
    start_game
    note "window content ${CLIENT_W}x$((CLIENT_H + MENU_H)): menu bar $MENU_H high, client at $CLIENT_X,$CLIENT_Y"
    expect_client "$WORK/start.bmp" "start-up picture"
    note "the start-up client area equals the headless picture"
}

# Option clicks and a right click show exactly the headless pictures of the
# same events, also when they end a game in progress.
case_options() {
    start_x
    local bob="left 420 68" four="left 427 110" five="left 470 110"
    local on4="left 177 187" on5="left 177 187" newgame="right 530 300"
    reference bob "$bob"
    reference four "$bob" "$four"
    reference five "$bob" "$four" "$on4" "$five"
    reference right "$bob" "$four" "$on4" "$five" "$on5" "$newgame"
    reference start
    start_game
    expect_client "$WORK/start.bmp" "start-up picture"

    click 1 420 68
    expect_client "$WORK/bob.bmp" "Win/Lose Bob"
    note "Win/Lose Bob lights its button and starts a new game"
    click 1 427 110
    expect_client "$WORK/four.bmp" "4x4"
    note "4x4 shows its board"
    click 1 177 187
    sleep 0.3
    screen_differs_from "$WORK/four.bmp" || fail "a click on the 4x4 board played no turn"
    click 1 470 110
    expect_client "$WORK/five.bmp" "5x5 in the middle of a game"
    note "5x5 in the middle of a game shows an empty 5x5 board"
    click 1 177 187
    sleep 0.3
    click 3 530 300
    expect_client "$WORK/right.bmp" "a right click in the middle of a game"
    note "a right click empties the board and keeps the options"
}

# Covering and uncovering the window, in whole or in part, and unmapping
# and mapping it again (there is no window manager to iconify it) leave
# the client area as it was: a game in progress with its pieces.
case_expose() {
    start_x
    make_piece_references
    start_game
    expect_client "$START" "start-up picture"
    play_turn 0
    local before="$WORK/turn.ppm"
    local covers=("${CLIENT_W}x${CLIENT_H}+${CLIENT_X}+${CLIENT_Y}"
                  "300x200+$((CLIENT_X + 150))+$((CLIENT_Y + 60))")
    local geometry id
    for geometry in "${covers[@]}"; do
        xmessage -name cover -title cover -geometry "$geometry" -bg black cover &
        local cover=$!
        CLEANUP_PIDS+=("$cover")
        id=$(wait_window cover) || fail "the covering window did not appear"
        sleep 0.2
        screen_differs_from "$before" || fail "the window $geometry covers nothing"
        kill "$cover"
        wait "$cover" 2>/dev/null || true
        wait_no_window cover || fail "the covering window did not go"
        expect_client "$before" "uncovered after a window $geometry"
        note "a window $geometry over the client and gone again leaves the picture as it was"
    done

    xdotool windowunmap --sync "$MAIN"
    xdotool windowmap --sync "$MAIN"
    expect_client "$before" "unmapped and mapped again"
    note "the window unmapped and mapped again shows the picture as it was"
}

# Help and About open a box with their caption, which OK closes; while a
# box is open the board takes no clicks; the game is as it was afterwards.
case_boxes() {
    start_x
    reference start
    start_game
    expect_client "$WORK/start.bmp" "start-up picture"

    keys_to "$MAIN" alt+h h
    local help
    help=$(wait_window Help) || fail "Alt+H, H opened no box named Help"
    # Out of the way of the board, which then shows again, and gets a click.
    xdotool windowmove --sync "$help" 0 0
    click 1 177 187
    sleep 0.3
    keys_to "$help" Return
    wait_no_window Help || fail "Enter did not close the Help box"
    expect_client "$WORK/start.bmp" "after the Help box"
    note "Alt+H, H opens Help; the board ignores clicks meanwhile; Enter closes it"

    keys_to "$MAIN" alt+h a
    local about w h
    about=$(wait_window About) || fail "Alt+H, A opened no box named About"
    w=$(window_info "$about" Width)
    h=$(window_info "$about" Height)
    # The OK button stands centred at the bottom of the box.
    xdotool mousemove --window "$about" $((w / 2)) $((h - 29)) click 1
    wait_no_window About || fail "a click on OK did not close the About box"
    expect_client "$WORK/start.bmp" "after the About box"
    [ -n "$(window_named Lumarow)" ] || fail "the main window went with the About box"
    note "Alt+H, A opens About; a click on OK closes it"
}

# File > Exit by its mnemonics ends the program at once with status 0.
case_exit() {
    start_x
    start_game
    sleep 0.2
    keys_to "$MAIN" alt+f
    sleep 0.2
    keys_to "$MAIN" e
    local _
    for _ in $(seq 50); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.02
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the program still runs a second after File > Exit"
    local status=0
    wait "$GAME_PID" || status=$?
    [ "$status" = 0 ] || fail "File > Exit ended the program with status $status: $(tail -5 "$WORK/lumarow.out")"
    note "Alt+F, E ends the program with status 0"
}

# Without a display to reach: one line on stderr and status 1, whether
# DISPLAY is unset or names a display nobody serves.
case_nodisplay() {
    local n=90 status out
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    for display in "" ":$n"; do
        status=0
        out=$(env DISPLAY="$display" timeout 10 "$LUMAROW" 2>&1 >/dev/null) || status=$?
        [ "$status" = 1 ] || fail "with DISPLAY='$display' the program ended with status $status, not 1"
        [ "$(printf '%s\n' "$out" | wc -l)" = 1 ] && [ -n "$out" ] ||
            fail "with DISPLAY='$display' the program said, not in one line: $out"
        note "DISPLAY='$display': $out"
    done
}

declare -F "case_$CASE" >/dev/null || fail "no case named $CASE"
"case_$CASE"
