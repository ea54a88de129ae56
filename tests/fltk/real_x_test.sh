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
# The screen-reader cases run on a D-Bus session of their own, whose bus
# starts the accessibility bus (at-spi-bus-launcher) when the game asks.
# The launcher puts that bus's socket in the runtime folder, a fresh one
# for each run (tests run side by side), short for the socket's sake.
if [[ "$CASE" == access* ]] && [ -z "${LUMAROW_PRIVATE_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is not installed (make deps)" >&2; exit 1; }
    LUMAROW_PRIVATE_BUS=$(mktemp -d /tmp/lumarow-bus.XXXXXX)
    export LUMAROW_PRIVATE_BUS XDG_RUNTIME_DIR=$LUMAROW_PRIVATE_BUS
    exec dbus-run-session -- bash "$0" "$@"
fi
# The other cases keep the game off any accessibility bus the caller's
# desktop may have.
[[ "$CASE" == access* ]] || export NO_AT_BRIDGE=1
rm -rf "$WORK" && mkdir -p "$WORK"
# shellcheck source=tests/support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"
# shellcheck source=tests/support/board_checks.sh
source "$(dirname "$0")/../support/board_checks.sh"
# The runtime folder made above goes with the run.
[[ "${LUMAROW_PRIVATE_BUS:-}" == /tmp/lumarow-bus.* ]] && trap 'cleanup; rm -rf "$LUMAROW_PRIVATE_BUS"' EXIT

# File > Exit by its mnemonics (Alt+F, E); fails unless the program then
# ends with status 0 within 5 s. $1 says when, for the messages.
exit_by_menu() {
    keys_to "$MAIN" alt+f
    sleep 0.2
    keys_to "$MAIN" e
    wait_ended "$GAME_PID" 5 "File > Exit$1"
    [ "$ENDED_STATUS" = 0 ] ||
        fail "File > Exit$1 ended the program with status $ENDED_STATUS: $(tail -5 "$WORK/lumarow.out")"
}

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

# Option clicks and a right click (board_checks.sh).
case_options() {
    start_x
    reference start
    check_options "$WORK/start.bmp"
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

# The user's X resources reach the menu bar's fonts: with ~/.Xdefaults
# asking for sub-pixel text, the labels are drawn otherwise than without.
case_resources() {
    start_x
    reference start
    local home="$WORK/home" with
    mkdir -p "$home"
    for with in "" "Xft.rgba: rgb"; do
        printf '%s\n' "$with" >"$home/.Xdefaults"
        HOME=$home start_game
        expect_client "$WORK/start.bmp" "start-up picture with '$with' in ~/.Xdefaults"
        import -window root -crop "$((CLIENT_W * SCALE))x${MENU_H}+${CLIENT_X}+$((CLIENT_Y - MENU_H))" \
            +repage "ppm:$WORK/menu${with:+-rgb}.ppm"
        kill "$GAME_PID"
        wait_ended "$GAME_PID" 5 "being killed"
    done
    [ "$(differing "$WORK/menu.ppm" "$WORK/menu-rgb.ppm")" -gt 0 ] ||
        fail "the menu bar looks the same with Xft.rgba: rgb in ~/.Xdefaults as without"
    note "Xft.rgba: rgb in ~/.Xdefaults changes the menu bar's text"
}

# File > Exit by its mnemonics ends the program at once with status 0.
case_exit() {
    start_x
    start_game
    sleep 0.2
    exit_by_menu ""
    note "Alt+F, E ends the program with status 0"
}

# Started with standard error closed and a locale that makes fontconfig
# warn as the first font opens: the warning must not reach the X
# connection (which would take the free descriptor 2). The menu works and
# File > Exit ends the program with 0; with its server killed it ends with
# status 1, not of a broken pipe.
case_closed_stderr() {
    start_x
    local run="$WORK/closed_stderr.sh"
    printf '#!/bin/sh\nLANG=../../etc/passwd LC_ALL=../../etc/passwd exec "%s" </dev/null >/dev/null 2>&-\n' \
        "$LUMAROW" >"$run"
    chmod +x "$run"
    LUMAROW=$run start_game
    sleep 0.2
    exit_by_menu ", started with 2>&-"
    note "started with 2>&- and LANG=$(printf %q ../../etc/passwd), Alt+F, E ends the program with 0"

    LUMAROW=$run start_game
    sleep 0.3
    kill -9 "$XVFB_PID"
    wait_ended "$GAME_PID" 2 "its X server was killed, started with 2>&-"
    [ "$ENDED_STATUS" = 1 ] ||
        fail "with its X server killed, started with 2>&-, the program ended with status $ENDED_STATUS, not 1"
    note "started with 2>&-, a killed X server ends the program with 1"
}

# Without a display to reach: one line on stderr and status 1, whether
# DISPLAY is unset or names a display nobody serves; the line names the
# display that was tried.
case_nodisplay() {
    local n=90 status out
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    local display expected
    for display in "" ":$n"; do
        expected="lumarow: cannot open the X display ${display:-(is DISPLAY set?)}"
        status=0
        out=$(env DISPLAY="$display" timeout 10 "$LUMAROW" 2>&1 >/dev/null) || status=$?
        [ "$status" = 1 ] || fail "with DISPLAY='$display' the program ended with status $status, not 1"
        [ "$out" = "$expected" ] ||
            fail "with DISPLAY='$display' the program said: $out"
        note "DISPLAY='$display': $out"
    done
}

# At 192 dpi on a 1920 x 1080 screen the window is twice as large, centred,
# and all of it on the screen: the start-up picture is the headless one
# enlarged 2x pixel for pixel, a click on the middle of a cell's enlarged
# centre plays that cell, a turn is drawn in whole blocks, and the panel's
# options part exactly at twice their borders.
case_scaled() {
    start_x
    set_dpi 192
    SCALE=2
    make_piece_references
    start_game
    local content_x=$(((SCREEN_W / 2 - 560) / 2 + 6)) content_y=$(((SCREEN_H / 2 - 420) / 2 + 23))
    [ "$CLIENT_X,$((CLIENT_Y - MENU_H))" = "$((2 * content_x)),$((2 * content_y))" ] ||
        fail "the window's content is at $CLIENT_X,$((CLIENT_Y - MENU_H)), not centred at 2x"
    [ $((CLIENT_Y + CLIENT_H * 2)) -le "$SCREEN_H" ] || fail "the window does not fit the screen"
    [ "$MENU_H" -ge 40 ] || fail "the menu bar is $MENU_H pixels high: it did not grow"
    note "the window is 2x, its content at $CLIENT_X,$((CLIENT_Y - MENU_H)), menu bar $MENU_H high"
    expect_client "$START" "start-up picture at 2x"
    note "the start-up client area is the headless picture enlarged 2x"

    check_play_and_options_at_2x
}

# The message boxes at 2x: Help closes with Enter, and About's OK button
# stands where a box twice as large has it.
case_scaled_boxes() {
    start_x
    set_dpi 192
    SCALE=2
    reference start
    start_game
    expect_client "$WORK/start.bmp" "start-up picture at 2x"
    keys_to "$MAIN" alt+h h
    local help w h
    help=$(wait_window Help) || fail "Alt+H, H opened no box named Help"
    w=$(window_info "$help" Width)
    [ "$w" -le "$SCREEN_W" ] || fail "the Help box is $w pixels wide: wider than the screen"
    keys_to "$help" Return
    wait_no_window Help || fail "Enter did not close the Help box"
    expect_client "$WORK/start.bmp" "after the Help box at 2x"
    note "Help opens, $w pixels wide, and closes; the window is repainted at 2x"

    keys_to "$MAIN" alt+h a
    local about
    about=$(wait_window About) || fail "Alt+H, A opened no box named About"
    w=$(window_info "$about" Width)
    h=$(window_info "$about" Height)
    # Below the 1x button's middle lies the 2x box's margin.
    xdotool mousemove --window "$about" $((w / 2)) $((h - 29)) click 1
    sleep 0.3
    [ -n "$(window_named About)" ] || fail "a click where the 1x OK button would be closed the box"
    xdotool mousemove --window "$about" $((w / 2)) $((h - 2 * 29)) click 1
    wait_no_window About || fail "a click on the 2x OK button did not close the About box"
    expect_client "$WORK/start.bmp" "after the About box at 2x"
    note "About's OK button is at twice its place"
}

# A 1024 x 768 screen set to 192 dpi has no room for the window at 2x: it
# is shown at 1x, centred as on any 1024 x 768 screen.
case_scaled_fallback() {
    SCREEN_W=1024 SCREEN_H=768
    start_x
    set_dpi 192
    reference start
    start_game
    [ "$CLIENT_X,$((CLIENT_Y - MENU_H))" = "238,197" ] ||
        fail "the window's content is at $CLIENT_X,$((CLIENT_Y - MENU_H)), not 238,197"
    expect_client "$WORK/start.bmp" "start-up picture at 1x"
    note "at 192 dpi on 1024x768 the window is 1x at 238,197"
}

# Made smaller than the game at 2x, played in, given a new game and made
# large again, the window shows only what the game drew: no piece of the
# earlier game comes back where it was hidden.
case_shrink() {
    start_x
    set_dpi 192
    SCALE=2
    make_piece_references
    start_game
    expect_client "$START" "start-up picture at 2x"
    play_turn 8
    local full_w=$((CLIENT_W * 2)) full_h=$((CLIENT_H * 2 + MENU_H))
    # 200 x 175 client pixels: the board's top-left corner only.
    xdotool windowsize --sync "$MAIN" 400 400
    click 3 5 5
    sleep 0.3
    click 1 $(cell_centre 0)
    sleep 0.3
    xdotool windowsize --sync "$MAIN" "$full_w" "$full_h"
    expect_first_turn_on_cell_0

    xdotool windowsize --sync "$MAIN" 400 400
    click 3 5 5
    sleep 0.3
    xdotool windowsize --sync "$MAIN" "$full_w" "$full_h"
    expect_client "$START" "a new game while small, large again"
    note "a new game while small shows an empty board when large again"
}

# The window asks a window manager for no smallest or largest size of its
# own: only its menu bar, at 2x, stays whole (FLTK's default keeps 100
# pixels each way).
case_size_hints() {
    start_x
    set_dpi 192
    SCALE=2
    start_game
    local hints min_w min_h
    hints=$(xprop -id "$MAIN" WM_NORMAL_HINTS | tr -s '\n\t' '  ')
    read -r min_w min_h <<<"$(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p' <<<"$hints")"
    { [[ "$hints" != *"maximum size"* ]] && [ "$min_w" = 1 ] && [ "$min_h" = "$MENU_H" ]; } ||
        fail "the window's size hints are not a smallest size of 1 by its menu bar's $MENU_H and no largest: $hints"
    note "the smallest size asked for is $min_w by $min_h, the menu bar's height, with no largest"
}

# The X server killed under the running program: it ends promptly, with
# status 1 and one line of its own that names the display.
case_xkilled() {
    start_x
    start_game
    sleep 0.3
    kill -9 "$XVFB_PID"
    wait_ended "$GAME_PID" 2 "its X server was killed"
    [ "$ENDED_STATUS" = 1 ] || fail "the program ended with status $ENDED_STATUS, not 1"
    local out
    out=$(cat "$WORK/lumarow.out")
    [ "$out" = "lumarow: lost the connection to the display $DISPLAY" ] ||
        fail "the program said: $out"
    note "killed X server: '$out', status 1"
}

# The start-up picture on 16-bit and 30-bit screens equals the headless
# program's up to the rounding of each colour channel: on 16 bits with
# dithering (6 % is the least distance that passes), on 30 bits the 8-bit
# values widened by a shift read back a level low. A wrong colour or a
# missing piece is far more.
case_depths() {
    local depth
    for depth in 16 30; do
        start_x "$depth"
        reference start
        start_game
        FUZZ=1%
        [ "$depth" = 16 ] && FUZZ=8%
        expect_client "$WORK/start.bmp" "start-up picture on a $depth-bit screen" "depth$depth"
        note "the start-up picture on a $depth-bit screen matches (fuzz $FUZZ)"
        kill "$GAME_PID" "$XVFB_PID"
        wait "$GAME_PID" "$XVFB_PID" 2>/dev/null || true
    done
}

# The number of dark pixels (a quarter of full light or less) in the
# screen's rectangle WxH+X+Y: text has a few, a label painted as a black
# bar many.
dark_pixels() {
    import -window root -crop "$1" +repage "ppm:$WORK/dark.ppm" || fail "cannot read $1 from the screen"
    convert "$WORK/dark.ppm" -colorspace gray -threshold 25% -format '%[fx:round(w*h*(1-mean))]' info: ||
        fail "cannot count the dark pixels of $1"
}

# On an 8-bit screen (a colour map; the toolkit takes no true-colour visual
# of 8 bits) the toolkit's text, the menu bar's labels and the About box's
# text and OK button, is drawn as text as on a 24-bit screen, not as black
# bars: at most about twice the dark pixels in each (bars have five times).
case_depth8() {
    local depth about menu box
    declare -A dark
    for depth in 24 8; do
        start_x "$depth"
        start_game
        # The labels, without the bar's edges.
        menu=$(dark_pixels "100x$((MENU_H - 6))+${CLIENT_X}+$((CLIENT_Y - MENU_H + 3))")
        keys_to "$MAIN" alt+h a
        about=$(wait_window About) || fail "Alt+H, A opened no box named About on a $depth-bit screen"
        sleep 0.3
        read_place "$about"
        box=$(dark_pixels "${PLACE_W}x$PLACE_H+$PLACE_X+$PLACE_Y")
        dark[$depth]="$menu $box"
        note "on a $depth-bit screen: $menu dark pixels in the menu bar, $box in the About box"
        kill "$GAME_PID" "$XVFB_PID"
        wait "$GAME_PID" "$XVFB_PID" 2>/dev/null || true
    done
    local i wide narrow
    for i in 1 2; do
        wide=$(echo "${dark[24]}" | cut -d' ' -f$i) narrow=$(echo "${dark[8]}" | cut -d' ' -f$i)
        [ "$narrow" -le $((wide * 2 + 20)) ] ||
            fail "the toolkit's text on an 8-bit screen has $narrow dark pixels, not about $wide: black bars"
    done
}

# About 30 seconds of random input from a fixed seed: clicks anywhere in
# the client, File > Start, the Help and About boxes opened and closed,
# the window unmapped and mapped. Then File > Exit: status 0 and not a
# word on stderr (in the sanitizer build: no finding of theirs either).
case_soak() {
    start_x
    start_game
    RANDOM=${SOAK_SEED:-9}
    local end=$((SECONDS + ${SOAK_SECONDS:-30})) actions=0 box
    while [ "$SECONDS" -lt "$end" ]; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended during the soak: $(tail -5 "$WORK/lumarow.out")"
        case $((RANDOM % 10)) in
            0 | 1 | 2 | 3) click 1 $((RANDOM % CLIENT_W)) $((RANDOM % CLIENT_H)) ;;
            4) click 3 $((RANDOM % CLIENT_W)) $((RANDOM % CLIENT_H)) ;;
            5) click 1 $((87 + RANDOM % 300)) $((97 + RANDOM % 300)) ;;
            6) keys_to "$MAIN" alt+f s ;;
            7 | 8)
                if [ $((RANDOM % 2)) = 0 ]; then keys_to "$MAIN" alt+h h; box=Help
                else keys_to "$MAIN" alt+h a; box=About; fi
                local id
                id=$(wait_window "$box") || fail "no $box box opened"
                keys_to "$id" Return
                wait_no_window "$box" || fail "the $box box did not close"
                ;;
            9)
                xdotool windowunmap --sync "$MAIN"
                xdotool windowmap --sync "$MAIN"
                ;;
        esac
        actions=$((actions + 1))
    done
    exit_by_menu ", after the soak"
    [ ! -s "$WORK/lumarow.out" ] || fail "the program wrote: $(head -5 "$WORK/lumarow.out")"
    note "$actions random actions in ${SOAK_SECONDS:-30} s (seed ${SOAK_SEED:-9}): status 0, nothing on stderr"
}

# A screen reader's client reads the game through AT-SPI and plays through
# it (access_client.py): the names, states and rectangles of the cells and
# options, a turn pressed through a cell's action and one by a real click at
# a cell's rectangle, 5 x 5 chosen by its radio button, a game won.
case_access() {
    start_x
    start_game
    xdotool windowfocus --sync "$MAIN"
    /usr/bin/python3 "$(dirname "$0")/access_client.py" "$CLIENT_X" "$CLIENT_Y" "$SCALE" "$WORK/tree.txt" all ||
        fail "the AT-SPI client's checks failed (the program wrote: $(head -5 "$WORK/lumarow.out"))"
    exit_by_menu ", with a client on the bus"
    note "File > Exit ends the program with status 0 while a client is connected"
}

# The same rectangles at 2x: every rectangle twice as large, from the
# enlarged client's corner.
case_access_scaled() {
    start_x
    set_dpi 192
    SCALE=2
    start_game
    xdotool windowfocus --sync "$MAIN"
    /usr/bin/python3 "$(dirname "$0")/access_client.py" "$CLIENT_X" "$CLIENT_Y" "$SCALE" "$WORK/tree.txt" layout ||
        fail "the AT-SPI client's checks failed at 2x"
}

declare -F "case_$CASE" >/dev/null || fail "no case named $CASE"
"case_$CASE"
