#!/usr/bin/env bash
# The Windows program under Wine on a private Xvfb, driven as a person
# would drive it, its client area read back from the screen and compared
# with pictures of the same events from the Windows replay tool (also under
# Wine, so that Random Joe draws from the same generator).
#
# Usage: wine_test.sh CASE LUMAROW_EXE REPLAY_EXE CLOSER_EXE REFERENCE_DIR WORK
#   CASE is one of the functions named case_* below; CLOSER_EXE sends the
#   window WM_CLOSE (close_window.cpp); REFERENCE_DIR holds the headless
#   reference pictures (tests/reference).
set -euo pipefail

[ $# -eq 6 ] || { echo "usage: $0 CASE LUMAROW_EXE REPLAY_EXE CLOSER_EXE REFERENCE_DIR WORK" >&2; exit 2; }
CASE=$1 EXE=$2 REPLAY_EXE=$3 CLOSER_EXE=$4 REFERENCES=$5 WORK=$6
rm -rf "$WORK" && mkdir -p "$WORK"
# shellcheck source=tests/win32/wine_session.sh
source "$(dirname "$0")/wine_session.sh"
# shellcheck source=tests/support/board_checks.sh
source "$(dirname "$0")/../support/board_checks.sh"

# The start-up picture equals the headless reference, pixel for pixel; a
# click on an empty cell then shows the blue piece there and one red piece
# elsewhere, and nothing else changes.
case_startup_move() {
    start_x
    make_piece_references
    [ "$(differing "$START" "$REFERENCES/startup.bmp")" = 0 ] ||
        fail "the Windows replay's start-up picture is not the headless reference"
    start_game
    note "frame ${FRAME_W}x$FRAME_H, client at $CLIENT_X,$CLIENT_Y"
    expect_client "$REFERENCES/startup.bmp" "start-up picture"
    note "the start-up client area equals tests/reference/startup.bmp"
    play_turn 4
    local reds=0 c
    for c in 0 1 2 3 5 6 7 8; do [ "${STATES[$c]}" = red ] && reds=$((reds + 1)); done
    [ "$reds" = 1 ] || fail "$reds red pieces after the first turn; cells: ${STATES[*]}"
    [ "$(differing_outside_squares "$WORK/turn.ppm")" = 0 ] || fail "pixels changed outside the pieces"
    note "a click on the middle cell shows blue there and one red piece, nothing else"
}

# Option clicks and a right click (board_checks.sh).
case_options() {
    start_x
    check_options "$REFERENCES/startup.bmp"
}

# The client point, as "X Y", of the centre of a cell that window $1 (the
# box named $2, over the game) leaves uncovered; fails when it covers all.
uncovered_cell() {
    read_place "$1"
    local c x y sx sy
    for c in 0 1 2 3 4 5 6 7 8; do
        read -r x y <<<"$(cell_centre "$c")"
        sx=$((CLIENT_X + x * SCALE)) sy=$((CLIENT_Y + y * SCALE))
        if [ "$sx" -lt "$PLACE_X" ] || [ "$sx" -ge $((PLACE_X + PLACE_W)) ] ||
            [ "$sy" -lt "$PLACE_Y" ] || [ "$sy" -ge $((PLACE_Y + PLACE_H)) ]; then
            echo "$x $y"
            return 0
        fi
    done
    fail "the $2 box, ${PLACE_W}x$PLACE_H at $PLACE_X,$PLACE_Y, covers every cell: no click would reach the board"
}

# Covering and uncovering the client, in whole and in part, and the Help
# and About boxes: the picture comes back as it was, the board takes no
# clicks while a box is open, and Return closes each box.
case_expose_boxes() {
    start_x
    make_piece_references
    start_game
    expect_client "$START" "start-up picture"
    play_turn 0
    local before="$WORK/turn.ppm" geometry
    for geometry in "${CLIENT_W}x${CLIENT_H}+${CLIENT_X}+${CLIENT_Y}" "300x200+$((CLIENT_X + 150))+$((CLIENT_Y + 60))"; do
        xmessage -name cover -title cover -geometry "$geometry" -bg black cover &
        local cover=$!
        CLEANUP_PIDS+=("$cover")
        wait_window cover >/dev/null || fail "the covering window did not appear"
        sleep 0.3
        screen_differs_from "$before" || fail "the window $geometry covers nothing"
        kill "$cover"
        wait "$cover" 2>/dev/null || true
        wait_no_window cover || fail "the covering window did not go"
        expect_client "$before" "uncovered after a window $geometry"
    done
    note "windows over the client and gone again leave the picture as it was"

    local name keys box point
    for name in Help About; do
        [ "$name" = Help ] && keys="alt+h h" || keys="alt+h a"
        # shellcheck disable=SC2086
        keys_to "$MAIN" $keys
        box=$(wait_window "$name") || fail "$keys opened no box named $name"
        # On a cell the box leaves uncovered: a click on the box itself
        # would say nothing of the board.
        point=$(uncovered_cell "$box" "$name")
        # shellcheck disable=SC2086
        click 1 $point
        sleep 0.3
        keys_to "$box" Return
        wait_no_window "$name" || fail "Return did not close the $name box"
        expect_client "$before" "after the $name box"
        note "$keys opens $name; the board ignores a click on a cell it leaves uncovered ($point); Return closes it"
    done
}

# Started as a Windows starter asks (start /min, start /max): set up either
# way, the start-up picture on screen once the minimised window is restored
# (a double click on its icon title, bottom left without a window manager)
# and at the top left of the maximised client. Closing by Alt+F4 and by
# File > Exit (Alt+F, E) ends each with status 0.
case_start_show() {
    start_x
    WINEDEBUG=$GAME_WINEDEBUG wine start /wait /min /unix "$EXE" >"$WORK/lumarow.out" 2>&1 &
    GAME_PID=$!
    CLEANUP_PIDS+=("$GAME_PID")
    await_game_window
    local icon=$MAIN
    await_place "$icon" place_is_icon || fail "start /min showed a window of ${PLACE_W}x$PLACE_H, not minimised"
    note "start /min shows an icon title of ${PLACE_W}x$PLACE_H"
    xdotool mousemove --window "$icon" $((PLACE_W / 2)) $((PLACE_H / 2)) click --repeat 2 --delay 80 1
    find_frame
    expect_client "$REFERENCES/startup.bmp" "restored after start /min"
    note "restored, the window shows the start-up picture"
    keys_to "$MAIN" alt+F4
    expect_exit_zero "$GAME_PID" "Alt+F4"
    wait_no_window Lumarow || fail "the window stayed after Alt+F4"
    note "Alt+F4 ends the program with status 0"

    WINEDEBUG=$GAME_WINEDEBUG wine start /wait /max /unix "$EXE" >"$WORK/lumarow.out" 2>&1 &
    GAME_PID=$!
    CLEANUP_PIDS+=("$GAME_PID")
    find_frame place_spans_screen "the screen's width in Wine's frame, as start /max asks"
    expect_client "$REFERENCES/startup.bmp" "the maximised client's top left"
    note "start /max fills the screen; the client's top left shows the start-up picture"
    keys_to "$MAIN" alt+f e
    expect_exit_zero "$GAME_PID" "Alt+F, E"
    note "Alt+F, E ends the program with status 0"
}

# Another program's WM_CLOSE, sent to the window from its own thread (as a
# task manager or a script may close it), ends the game with status 0 at
# once, with no input after it to wake the game's loop.
case_sent_close() {
    start_x
    start_game
    wine "$CLOSER_EXE" >"$WORK/close.out" 2>&1 || fail "close_window failed: $(tail -1 "$WORK/close.out")"
    expect_exit_zero "$GAME_PID" "a WM_CLOSE sent by another program"
    note "a WM_CLOSE sent by another program ends the game with status 0"
}

# Without a display Wine can make no window: the program says why on its
# standard error and ends with status 1, not with the 0 of a game played.
case_no_display() {
    local status=0
    DISPLAY= timeout 60 "$LUMAROW" >"$WORK/lumarow.out" 2>&1 || status=$?
    [ "$status" = 1 ] || fail "without a display the program ended with status $status: $(tail -3 "$WORK/lumarow.out" | tr '\n' ' ')"
    grep -q '^lumarow: cannot create its window: .' "$WORK/lumarow.out" ||
        fail "without a display the program did not say why: $(tail -3 "$WORK/lumarow.out" | tr '\n' ' ')"
    note "without a display: $(grep '^lumarow: ' "$WORK/lumarow.out"), status 1"
}

# At 192 dpi (LogPixels, as Windows' display settings set it) on a
# 1920 x 1080 screen the window is twice as large, its frame as Wine draws
# it at 192 dpi, centred: the start-up picture is the headless one enlarged
# 2x pixel for pixel, a click on the enlarged centre of a cell plays that
# cell, drawn in whole blocks, the options part exactly at twice their
# borders, and Help opens and closes.
case_scaled() {
    start_x
    set_wine_dpi 192
    SCALE=2
    make_piece_references
    start_game
    local centre
    centre=$(frame_centre)
    [ "$centre" = "$((SCREEN_W / 2)),$((SCREEN_H / 2))" ] || fail "the 2x window's centre is $centre, not the screen's"
    note "the window is 2x in a ${WINE_BORDER}/${WINE_TOP}-pixel frame, ${FRAME_W}x$FRAME_H, centred"
    expect_client "$START" "start-up picture at 2x"
    note "the start-up client area is the headless picture enlarged 2x"

    check_play_and_options_at_2x

    keys_to "$MAIN" alt+h h
    local help
    help=$(wait_window Help) || fail "Alt+H, H opened no box named Help"
    keys_to "$help" Return
    wait_no_window Help || fail "Return did not close the Help box"
    expect_client "$WORK/three.bmp" "after the Help box at 2x"
    note "Help opens and closes; the window is repainted at 2x"
}

# A 1024 x 768 screen at 192 dpi has no room for the window at 2x: its
# client is 1x, in Wine's 192-dpi frame, centred as on any 1024 x 768
# screen.
case_scaled_fallback() {
    SCREEN_W=1024 SCREEN_H=768
    start_x
    set_wine_dpi 192
    reference start
    start_game
    local centre
    centre=$(frame_centre)
    [ "$centre" = "512,384" ] || fail "the 1x window's centre is $centre, not the screen's"
    expect_client "$WORK/start.bmp" "start-up picture at 1x"
    note "at 192 dpi on 1024x768 the client is 1x, in a ${FRAME_W}x$FRAME_H frame, centred"
}

# A 1600 x 900 screen at 144 dpi is 1x to the program (a main window laid
# out for 640 x 480 has no room at 2x), but the game's own window fits at
# 2x: it is 2x, centred on the screen.
case_scaled_centred() {
    SCREEN_W=1600 SCREEN_H=900
    start_x
    set_wine_dpi 144
    SCALE=2
    start_game
    local centre
    centre=$(frame_centre)
    [ "$centre" = "800,450" ] || fail "the 2x window's centre is $centre, not the screen's (800,450)"
    note "at 144 dpi on 1600x900 the window is 2x, ${FRAME_W}x$FRAME_H, centred"
}

# At 1000 dpi on a 1280 x 1024 screen Wine's frame and menu bar, drawn at
# the dpi, take hundreds of pixels themselves: room for the game at 2x
# leaves none for them, and the caption's buttons make the frame wider than
# the game at 1x. All of the window is on the screen; the About box, larger
# than the screen, has its OK button on it, which a click presses; Alt+F, E
# ends the program.
case_huge_dpi() {
    SCREEN_W=1280 SCREEN_H=1024
    start_x
    set_wine_dpi 1000
    "$LUMAROW" >"$WORK/lumarow.out" 2>&1 &
    GAME_PID=$!
    CLEANUP_PIDS+=("$GAME_PID")
    await_game_window
    expect_on_screen "$MAIN" "the window"
    note "the window, ${PLACE_W}x$PLACE_H, is on the screen"
    keys_to "$MAIN" alt+h a
    local about
    about=$(wait_window About) || fail "Alt+H, A opened no box named About"
    # Larger than the screen itself: its bottom, with the OK button in the
    # middle, must be on the screen.
    await_place "$about" place_shows_bottom_middle ||
        fail "the About box is ${PLACE_W}x$PLACE_H at $PLACE_X,$PLACE_Y: the middle of its bottom, where OK stands, is off the screen"
    local x=$PLACE_X y=$PLACE_Y w=$PLACE_W h=$PLACE_H
    # OK, a few hundred pixels high at this dpi, stands just above the bottom.
    xdotool mousemove $((x + w / 2)) $((y + h - h / 12)) click 1
    wait_no_window About || fail "a click on the About box's OK at $((x + w / 2)),$((y + h - h / 12)) did not close it"
    note "the About box, ${w}x$h at $x,$y, shows its OK button on the screen, and a click on it closes the box"
    keys_to "$MAIN" alt+f e
    expect_exit_zero "$GAME_PID" "Alt+F, E"
}

# A check for await_place: the middle of the window's bottom edge is on
# the screen.
place_shows_bottom_middle() {
    [ $((PLACE_Y + PLACE_H)) -le "$SCREEN_H" ] && [ $((PLACE_X + PLACE_W / 2)) -ge 0 ] &&
        [ $((PLACE_X + PLACE_W / 2)) -le "$SCREEN_W" ]
}

# Made smaller than the game at 2x (an odd number of screen pixels, so
# that the last client pixel is half on show), played in, given a new game
# and made large again, the window shows only what the game drew, in whole
# blocks: no piece of the earlier game comes back where it was hidden.
case_scaled_shrink() {
    start_x
    set_wine_dpi 192
    SCALE=2
    make_piece_references
    start_game
    expect_client "$START" "start-up picture at 2x"
    play_turn 8
    local full_w=$FRAME_W full_h=$FRAME_H
    # A 401 x 351 client: the board's top-left corner only.
    local small_w=$((401 + 2 * WINE_BORDER)) small_h=$((351 + WINE_TOP + WINE_BORDER))
    drag_frame_to "$small_w" "$small_h"
    click 3 5 5
    sleep 0.3
    click 1 $(cell_centre 0)
    sleep 0.3
    drag_frame_to "$full_w" "$full_h"
    expect_first_turn_on_cell_0

    drag_frame_to "$small_w" "$small_h"
    click 3 5 5
    sleep 0.3
    drag_frame_to "$full_w" "$full_h"
    expect_client "$START" "a new game while small, large again"
    note "a new game while small shows an empty board when large again"
}

declare -F "case_$CASE" >/dev/null || fail "no case named $CASE"
"case_$CASE"
