#!/usr/bin/env bash
# The Windows program under Wine as a screen reader meets it: a client of
# its own (access_client.exe, Active Accessibility as screen readers use
# it) reads the client area's objects, checks their names and places on
# the screen against the real window, and plays through presses.
#
# Usage: access_test.sh CASE LUMAROW_EXE REPLAY_EXE CLIENT_EXE WORK
#   CASE is one of the functions named case_* below.
set -euo pipefail

[ $# -eq 5 ] || { echo "usage: $0 CASE LUMAROW_EXE REPLAY_EXE CLIENT_EXE WORK" >&2; exit 2; }
CASE=$1 EXE=$2 REPLAY_EXE=$3 CLIENT_EXE=$4 WORK=$5
rm -rf "$WORK" && mkdir -p "$WORK"
# shellcheck source=tests/wine/wine_session.sh
source "$(dirname "$0")/wine_session.sh"

TIMES=$'\xc3\x97'  # the multiplication sign of "3 × 3", as the tree prints it

# Runs the client; its output goes to $WORK/$1.txt (and stdout).
client() {
    local out=$1
    shift
    wine "$CLIENT_EXE" "$@" >"$WORK/$out.txt" 2>"$WORK/$out.err" ||
        fail "access_client $* failed: $(tail -2 "$WORK/$out.err" | tr '\n' ' ')"
    cat "$WORK/$out.txt"
}

# The line of node "$2" in tree file $1 (the name exactly), or nothing.
node_line() { grep -F "\"$2\" " "$1" | head -1 || true; }

# Checks that node "$2" of tree $1 has role $3 and the screen rectangle
# LEFT,TOP WIDTHxHEIGHT of client pixels $4 $5 $6 $7 (at SCALE).
expect_node() {
    local line want
    line=$(node_line "$1" "$2")
    [ -n "$line" ] || fail "no node named \"$2\" in $1"
    want="$3 \"$2\" $((CLIENT_X + $4 * SCALE)),$((CLIENT_Y + $5 * SCALE)) $(($6 * SCALE))x$(($7 * SCALE))"
    [[ "$(echo "$line" | sed 's/^ *//')" == "$want"* ]] || fail "node \"$2\" reads '$line', not '$want...'"
}

# The centre of node "$2"'s rectangle in tree $1, as X Y on the screen.
node_centre() {
    node_line "$1" "$2" | sed -E 's/.*" (-?[0-9]+),(-?[0-9]+) ([0-9]+)x([0-9]+).*/\1 \2 \3 \4/' |
        { read -r x y w h; echo $((x + w / 2)) $((y + h / 2)); }
}

# How many lines of the tree in file $1 (the events left out) match $2.
count() { grep -v '^event' "$1" | grep -c -- "$2" || true; }

# The centre of the rectangle of the empty cell "$2" (e.g. "Row 3, column
# 3") in tree $1 is that cell for the hit test, and a click there with the
# real mouse plays it: the tree then ($WORK/clicked.txt) shows it blue and
# one red answer.
centre_is_the_cell() {
    local centre _
    centre=$(node_centre "$1" "$2, empty")
    # shellcheck disable=SC2086
    [ "$(client hit hit $centre)" = "$2, empty" ] || fail "the hit test at $centre found '$(cat "$WORK/hit.txt")', not $2"
    # shellcheck disable=SC2086
    xdotool mousemove $centre click 1
    for _ in $(seq 50); do
        client clicked tree >/dev/null
        [ -n "$(node_line "$WORK/clicked.txt" "$2, blue")" ] && break
        sleep 0.1
    done
    [ -n "$(node_line "$WORK/clicked.txt" "$2, blue")" ] || fail "a mouse click at $centre did not play $2"
    [ "$(count "$WORK/clicked.txt" ', red"')" = 1 ] || fail "not one red cell after the click"
}

# The tree after start-up: every cell and option with its name, role and
# place; the centre of a cell's rectangle is that cell both for the hit
# test and for the real mouse; a press plays a turn, the computer's answer
# shows in the tree and both cells are announced.
case_read_and_play() {
    start_x
    start_game
    client start tree >/dev/null
    local t="$WORK/start.txt" r c
    expect_node "$t" Lumarow client 0 0 "$CLIENT_W" "$CLIENT_H"
    expect_node "$t" Board table 87 97 180 180
    for r in 1 2 3; do
        for c in 1 2 3; do
            expect_node "$t" "Row $r, column $c, empty" cell $((87 + 60 * (c - 1))) $((97 + 60 * (r - 1))) 60 60
        done
    done
    expect_node "$t" Opponent grouping 360 36 140 44
    expect_node "$t" "Random Joe" radio-button 360 36 140 22
    expect_node "$t" "Win/Lose Bob" radio-button 360 58 140 22
    expect_node "$t" "Board size" grouping 360 80 140 40
    expect_node "$t" "3 $TIMES 3" radio-button 360 80 46 40
    expect_node "$t" "4 $TIMES 4" radio-button 406 80 44 40
    expect_node "$t" "5 $TIMES 5" radio-button 450 80 50 40
    [ "$(count "$t" status-bar)" = 0 ] || fail "a status bar during a game"
    for label in Player Computer "ShortCut: Rt Mouse Button starts new game"; do
        [[ "$(node_line "$t" "$label" | sed 's/^ *//')" == "static-text "* ]] || fail "no label \"$label\""
    done
    [[ "$(node_line "$t" "Random Joe")" == *" checked action=Check" ]] || fail "Random Joe is not checked"
    [[ "$(node_line "$t" "3 $TIMES 3")" == *" checked action=Check" ]] || fail "3 x 3 is not checked"
    [ "$(count "$t" checked)" = 2 ] || fail "$(count "$t" checked) nodes checked, not 2"
    [ "$(count "$t" "action=Click")" = 9 ] || fail "not 9 cells with the action Click"
    note "the 9 cells and the two option groups have their names, roles and places on screen; the picture's texts are labels, and there is no status during a game"

    centre_is_the_cell "$t" "Row 3, column 3"
    note "the hit test and a real mouse click at the centre of cell 9's rectangle both find cell 9"

    local target
    target=$(grep -o '"Row [0-9], column [0-9], empty"' "$WORK/clicked.txt" | head -1 | tr -d '"')
    client pressed press "$target" >/dev/null
    local p="$WORK/pressed.txt" played=${target%, empty}
    [ -n "$(node_line "$p" "$played, blue")" ] || fail "pressing \"$target\" did not play there"
    [ "$(count "$p" ', red"')" = 2 ] || fail "no second red cell (the computer's answer) after the press"
    grep -q "^event name-change [0-9]* \"$played, blue\"" "$p" || fail "the pressed cell's new name was not announced"
    [ "$(grep -c '^event name-change [0-9]* "Row [0-9], column [0-9], red"' "$p")" = 1 ] ||
        fail "the computer's answer was not announced"
    note "a press on \"$target\" played there; the computer's answer shows and both cells were announced"
    echo "---- the tree after a turn played by a press ----"
    grep -v '^event' "$p"
}

# The board size chosen by its radio button restructures the table (25
# cells for 5 x 5); then games on 3 x 3 played by presses alone until one
# is won, whose status reads "You win".
case_sizes_and_win() {
    start_x
    start_game
    client five press '5 \xc3\x97 5' >/dev/null
    local f="$WORK/five.txt"
    [ "$(count "$f" '^ *cell ')" = 25 ] || fail "$(count "$f" '^ *cell ') cells after choosing 5 x 5, not 25"
    expect_node "$f" "Row 5, column 5, empty" cell 267 277 60 60
    [[ "$(node_line "$f" "5 $TIMES 5")" == *" checked "* ]] || fail "5 x 5 is not checked"
    [[ "$(node_line "$f" "3 $TIMES 3")" != *" checked "* ]] || fail "3 x 3 is still checked"
    grep -q '^event reorder 0 ' "$f" || fail "the new structure was not announced"
    note "choosing 5 x 5 by its radio button gives 25 cells, announced as a new structure"

    client three press '3 \xc3\x97 3' >/dev/null
    [ "$(count "$WORK/three.txt" '^ *cell ')" = 9 ] || fail "not 9 cells after choosing 3 x 3"
    client won win >/dev/null
    expect_node "$WORK/won.txt" "You win" status-bar 340 217 85 25
    note "$(grep -c '^game' "$WORK/won.txt") game(s) played by presses; the status of the won one reads \"You win\""
}

# At 192 dpi the window is twice as large (every client pixel a 2 x 2
# block): the places on screen are twice the layer's, and the centre of a
# cell's rectangle is still that cell for the hit test and the mouse.
case_scaled() {
    start_x
    set_wine_dpi 192
    SCALE=2
    start_game
    client start tree >/dev/null
    local t="$WORK/start.txt"
    expect_node "$t" Lumarow client 0 0 "$CLIENT_W" "$CLIENT_H"
    expect_node "$t" "Row 1, column 1, empty" cell 87 97 60 60
    expect_node "$t" "Row 3, column 2, empty" cell 147 217 60 60
    expect_node "$t" "5 $TIMES 5" radio-button 450 80 50 40
    centre_is_the_cell "$t" "Row 1, column 3"
    note "at 2x every place is twice the layer's; the centre of cell 3's rectangle is cell 3"
}

"case_$CASE"
