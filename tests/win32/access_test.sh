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
# shellcheck source=tests/win32/wine_session.sh
source "$(dirname "$0")/wine_session.sh"

TIMES=$'\xc3\x97'  # the multiplication sign of "3 × 3", as the tree prints it

# Runs the client; its output goes to $WORK/$1.txt (and stdout). The
# client gives every failure of its own a line on stderr; once in a CI run
# a read ended with a failing status and no line at all, which no run here
# repeated. A command that only reads (tree, hit, navigate, read) is then
# run once more, said so on stderr, so that the game is asked again rather
# than the test failing on the tool; one that presses is never repeated.
client() {
    local out=$1 rc=0
    shift
    wine "$CLIENT_EXE" "$@" >"$WORK/$out.txt" 2>"$WORK/$out.err" || rc=$?
    if [ "$rc" != 0 ] && [ ! -s "$WORK/$out.err" ] && [[ " tree hit navigate read " == *" $1 "* ]]; then
        echo "note: access_client $* ended with status $rc and said nothing; asked once more" >&2
        rc=0
        wine "$CLIENT_EXE" "$@" >"$WORK/$out.txt" 2>"$WORK/$out.err" || rc=$?
    fi
    [ "$rc" = 0 ] || fail "access_client $* failed (status $rc): $(tail -2 "$WORK/$out.err" | tr '\n' ' ')"
    cat "$WORK/$out.txt"
}

# The line of node "$2" in tree file $1 (the name exactly), or nothing.
node_line() { tree_of "$1" | grep -F "\"$2\" " | head -1 || true; }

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

# The tree in file $1, the events and held objects left out.
tree_of() { grep -Ev '^(event|held) ' "$1" || true; }

# How many lines of the tree in file $1 match $2.
count() { tree_of "$1" | grep -c -- "$2" || true; }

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
    expect_node "$t" Player static-text 354 139 51 16
    expect_node "$t" Computer static-text 434 140 80 15
    expect_node "$t" "ShortCut: Rt Mouse Button starts new game" static-text 341 322 186 28
    [ "$(count "$t" '^ *[a-z-]* "" ')" = 0 ] || fail "a node without a name is read"
    [ "$(count "$t" status-bar)" = 0 ] || fail "a result is read before the game has ended"
    [[ "$(node_line "$t" "Random Joe")" == *" checked action=Check" ]] || fail "Random Joe is not checked"
    [[ "$(node_line "$t" "3 $TIMES 3")" == *" checked action=Check" ]] || fail "3 x 3 is not checked"
    [ "$(count "$t" checked)" = 2 ] || fail "$(count "$t" checked) nodes checked, not 2"
    [ "$(count "$t" "action=Click")" = 9 ] || fail "not 9 cells with the action Click"
    note "the 9 cells, the two option groups and the picture's texts have their names, roles and places on screen; nothing unnamed"

    # Object navigation: siblings and children in the description's order.
    local from dir want got
    while IFS='|' read -r from dir want; do
        got=$(client navigated navigate "$from" "$dir")
        [ "$got" = "$want" ] || fail "navigating $dir from \"$from\" found \"$got\", not \"$want\""
    done <<'EOF'
Lumarow|first|Board
Board|first|Row 1, column 1, empty
Board|last|Row 3, column 3, empty
Row 1, column 1, empty|next|Row 1, column 2, empty
Row 1, column 2, empty|previous|Row 1, column 1, empty
Row 3, column 3, empty|next|nothing
Board|next|Opponent
Random Joe|next|Win/Lose Bob
Board|previous|nothing
EOF
    note "object navigation goes from node to node in the description's order"

    centre_is_the_cell "$t" "Row 3, column 3"
    note "the hit test and a real mouse click at the centre of cell 9's rectangle both find cell 9"

    local target
    target=$(grep -o '"Row [0-9], column [0-9], empty"' "$WORK/clicked.txt" | head -1 | tr -d '"')
    client pressed press "$target" >/dev/null
    local p="$WORK/pressed.txt" played=${target%, empty}
    [ -n "$(node_line "$p" "$played, blue")" ] || fail "pressing \"$target\" did not play there"
    [ "$(count "$p" ', red"')" = 2 ] || fail "no second red cell (the computer's answer) after the press"
    grep -Eq "^event focus -4 [0-9]+ \"$played, blue\" cell .*focused" "$p" ||
        fail "the pressed cell did not take the focus with its new name"
    [ "$(grep -Ec '^event live-region -4 [0-9]+ "Row [0-9], column [0-9], red" static-text' "$p")" = 1 ] ||
        fail "the computer's answer was not announced once"
    note "a press on \"$target\" played there and took the focus; the computer's answer was announced once"
    echo "---- the tree after a turn played by a press ----"
    tree_of "$p"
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
    [ "$(grep -c '^event reorder ' "$f")" = 1 ] && grep -Eq '^event reorder -4 [0-9]+ "Board" table' "$f" ||
        fail "not one reorder, on the table: $(grep '^event reorder' "$f" | tr '\n' ' ')"
    grep -Eq "^event focus -4 [0-9]+ \"5 $TIMES 5\" radio-button .*focused checked" "$f" ||
        fail "the pressed 5 x 5 did not take the focus, checked"
    local kept
    for kept in Board Opponent "Board size" "Random Joe" "3 $TIMES 3" "5 $TIMES 5"; do
        grep -qxF "held \"$kept\" -> \"$kept\"" "$f" || fail "the object of \"$kept\" did not outlive 5 x 5"
    done
    grep -qxF 'held "Row 1, column 1, empty" -> gone' "$f" || fail "an object of a 3 x 3 cell still answers"
    note "choosing 5 x 5 by its radio button gives 25 cells: the table is reordered, the options keep their objects, 5 x 5 has the focus"

    client three press '3 \xc3\x97 3' >/dev/null
    [ "$(count "$WORK/three.txt" '^ *cell ')" = 9 ] || fail "not 9 cells after choosing 3 x 3"
    client won win >/dev/null
    local w="$WORK/won.txt"
    expect_node "$w" "You win" status-bar 340 217 85 25
    note "$(grep -c '^game' "$w") game(s) played by presses; the status of the won one reads \"You win\""
    # What a screen reader heard: each pressed cell focused with its new
    # state, the answers, and the result once.
    local presses focused
    presses=$(grep -Ec '^event focus -4 [0-9]+ "Row [0-9], column [0-9], blue" cell .*focused' "$w")
    focused=$(grep -c '^event focus ' "$w")
    [ "$presses" -gt 0 ] && [ "$presses" -le "$focused" ] || fail "the pressed cells did not take the focus"
    [ "$(grep -Ec '^event live-region -4 [0-9]+ ".*You win" static-text' "$w")" = 1 ] ||
        fail "\"You win\" was not announced once"
    [ "$(grep -c '^event live-region ' "$w")" -ge "$(grep -c '^game' "$w")" ] || fail "a game ended unannounced"
    note "every pressed cell took the focus with its new state; the answers and \"You win\" were announced"
    echo "---- the WinEvents of the whole game ----"
    grep '^event' "$w"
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

# The About box, opened by the menu's mnemonics (Alt+H, A), is the
# system's message box, read through the system's
# objects: its text and its OK (which has the focus) are there, and while
# it is open every object of the game is unavailable (its owner is
# disabled), so a screen reader passes over what lies beneath it; once it
# is closed they are available again and the cell pressed before has the
# focus again, told as the game takes the keyboard back. (Wine's oleacc has no objects for
# menus, OBJID_MENU answers E_NOTIMPL, nor a default action for a button:
# the menu and the OK are worked by keys here, as wine_test.sh does.)
case_about_box() {
    start_x
    start_game
    client pressed press "Row 2, column 2, empty" >/dev/null
    wine "$CLIENT_EXE" listen 8000 >"$WORK/heard.txt" 2>"$WORK/heard.err" &
    local listener=$! _
    sleep 1
    keys_to "$MAIN" alt+h a
    client box read dialog >/dev/null
    local b="$WORK/box.txt"
    grep -Eq '^(dialog|client) "About" ' "$b" || fail "the box is not read as \"About\": $(head -1 "$b")"
    grep -q 'Another Brevanth Production' "$b" || fail "the box's text is not read"
    grep -Eq '^ +(push-button|client) "OK" .* focused' "$b" || fail "the box's OK is not there with the focus"
    client under tree >/dev/null
    [ "$(grep -vc ' unavailable' "$WORK/under.txt")" = 0 ] || fail "objects of the game are available under the box"
    note "the About box's text and its focused OK are read; every object of the game beneath it is unavailable"
    keys_to "$(wait_window About)" Return
    for _ in $(seq 50); do
        client after tree >/dev/null
        grep -q ' unavailable' "$WORK/after.txt" || break
        sleep 0.1
    done
    ! grep -q ' unavailable' "$WORK/after.txt" || fail "the game's objects are still unavailable after the box closed"
    note "closed by its OK, the game's objects are available again"
    wait "$listener" || fail "access_client listen failed: $(tail -2 "$WORK/heard.err" | tr '\n' ' ')"
    grep -Eq '^event focus -4 [0-9]+ "Row 2, column 2, blue" cell .*focused' "$WORK/heard.txt" ||
        fail "the pressed cell's focus was not told again once the box closed"
    note "once the box closed, the cell pressed before was told as the focus again"
    echo "---- what a screen reader heard ----"
    cat "$WORK/heard.txt"
}

"case_$CASE"
