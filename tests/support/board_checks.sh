# Shared by the real-X and Wine tests (sourced after xsession.sh, not run):
# what the 3x3 board on the screen shows, cell by cell, judged against the
# headless program's pictures, a turn played and waited for, and the
# option clicks checked against the same pictures.

# Left clicks on the 3x3 board: the centre of cell c, and the top-left
# corner of the 50x50 square in which a piece shows.
cell_centre() { echo $((87 + 60 * ($1 % 3) + 30)) $((97 + 60 * ($1 / 3) + 30)); }
square_of() { echo "$1[50x50+$((87 + 60 * ($2 % 3) + 5))+$((97 + 60 * ($2 / 3) + 5))]"; }

# What cell c of picture $1 shows: empty, blue or red, by comparison with
# the start-up picture and with pieces from the headless program; "other"
# for anything else.
cell_state() {
    local shot=$1 c=$2
    if [ "$(differing "$(square_of "$shot" "$c")" "$(square_of "$START" "$c")")" = 0 ]; then
        echo empty
    elif [ "$(differing "$(square_of "$shot" "$c")" "$BLUE")" = 0 ]; then
        echo blue
    elif [ "$(differing "$(square_of "$shot" "$c")" "$RED")" = 0 ]; then
        echo red
    else
        echo other
    fi
}

board_states() {
    local c states=()
    for c in 0 1 2 3 4 5 6 7 8; do states+=("$(cell_state "$1" "$c")"); done
    echo "${states[*]}"
}

# The pixels in which picture $1 differs from the start-up picture outside
# the nine piece squares (the squares do not overlap).
differing_outside_squares() {
    local total inside=0 c
    total=$(differing "$1" "$START")
    for c in 0 1 2 3 4 5 6 7 8; do
        inside=$((inside + $(differing "$(square_of "$1" "$c")" "$(square_of "$START" "$c")")))
    done
    echo $((total - inside))
}

# The start-up picture, and a blue and a red piece as the headless program
# draws them (its answer to a click on the middle cell).
make_piece_references() {
    reference start
    START="$WORK/start.bmp"
    reference middle "left $(cell_centre 4)"
    BLUE=$(square_of "$WORK/middle.bmp" 4)
    RED=""
    local c
    for c in 0 1 2 3 5 6 7 8; do
        if [ "$(differing "$(square_of "$WORK/middle.bmp" "$c")" "$(square_of "$START" "$c")")" != 0 ]; then
            RED=$(square_of "$WORK/middle.bmp" "$c")
        fi
    done
    [ -n "$RED" ] || fail "the headless program answered no move"
}

# Clicks cell c and waits for the turn to show: c blue, exactly one red
# piece elsewhere. Leaves the picture in $WORK/turn.ppm, its cells in STATES.
play_turn() {
    local c=$1 _
    click 1 $(cell_centre "$c")
    for _ in $(seq 30); do
        grab "$WORK/turn.ppm"
        STATES=($(board_states "$WORK/turn.ppm"))
        local reds=0 s
        for s in "${STATES[@]}"; do [ "$s" = red ] && reds=$((reds + 1)); done
        [ "${STATES[$c]}" = blue ] && [ "$reds" -ge 1 ] && return 0
        sleep 0.1
    done
    fail "a click on cell $c did not show the turn; cells: ${STATES[*]}"
}

# At 2x, with the start-up picture on show: a click on the enlarged centre
# of the middle cell plays it in whole blocks, and clicks on either side of
# two option borders (in screen pixels) choose as the replay's pictures of
# the same events show. Leaves $WORK/three.bmp as the picture on show.
check_play_and_options_at_2x() {
    play_turn 4
    expect_client "$WORK/turn.ppm" "the turn in whole 2x2 blocks"
    note "a click on the enlarged centre of the middle cell plays it, drawn in whole blocks"

    # Bob's row ends, and the 3x3 and 4x4 options meet, at these borders.
    local bob="left 420 79" four="left 406 80" three="left 405 80"
    reference bob "$bob"
    reference four "$bob" "$four"
    reference three "$bob" "$four" "$three"
    click_screen 1 840 159
    expect_client "$WORK/bob.bmp" "a click on screen row 159, the last of Win/Lose Bob's"
    click_screen 1 812 160
    expect_client "$WORK/four.bmp" "a click on screen pixel 812,160, the first of 4x4's"
    click_screen 1 811 160
    expect_client "$WORK/three.bmp" "a click on screen column 811, the last of 3x3's"
    note "the options part at twice their borders"
}

# After a new game and a click on cell 0 made while the window was small,
# and the window enlarged again: waits until cell 0 shows blue and one cell
# red, and checks that nothing else differs from the start-up picture
# (nothing of the last game) and that it is drawn in whole blocks.
expect_first_turn_on_cell_0() {
    local _ pieces=""
    for _ in $(seq 30); do
        grab "$WORK/turn.ppm"
        STATES=($(board_states "$WORK/turn.ppm"))
        pieces=$(printf '%s\n' "${STATES[@]}" | grep -v empty | sort | tr '\n' ' ')
        [ "${STATES[0]}" = blue ] && [ "$pieces" = "blue red " ] && break
        sleep 0.1
    done
    [ "${STATES[0]}" = blue ] && [ "$pieces" = "blue red " ] ||
        fail "after a turn while small: cells ${STATES[*]}"
    [ "$(differing_outside_squares "$WORK/turn.ppm")" = 0 ] ||
        fail "after a turn while small, pixels changed outside the pieces"
    expect_client "$WORK/turn.ppm" "after a turn while small, in whole blocks"
    note "a turn played while small shows blue on cell 0 and one red piece, nothing of the last game"
}

# A replay event given as "left X Y" or "right X Y", clicked on the screen.
click_event() {
    local button x y
    read -r button x y <<<"$1"
    case $button in
        left) click 1 "$x" "$y" ;;
        right) click 3 "$x" "$y" ;;
        *) fail "not a click: $1" ;;
    esac
}

# Option clicks and a right click show exactly the headless pictures of the
# same events, also when they end a game in progress. $1: the start-up
# picture the program shows first.
check_options() {
    local bob="left 420 68" four="left 427 110" five="left 470 110"
    local on4="left 177 187" on5="left 177 187" newgame="right 530 300"
    reference bob "$bob"
    reference four "$bob" "$four"
    reference five "$bob" "$four" "$on4" "$five"
    reference right "$bob" "$four" "$on4" "$five" "$on5" "$newgame"
    start_game
    expect_client "$1" "start-up picture"

    click_event "$bob"
    expect_client "$WORK/bob.bmp" "Win/Lose Bob"
    note "Win/Lose Bob lights its button and starts a new game"
    click_event "$four"
    expect_client "$WORK/four.bmp" "4x4"
    note "4x4 shows its board"
    click_event "$on4"
    sleep 0.3
    screen_differs_from "$WORK/four.bmp" || fail "a click on the 4x4 board played no turn"
    click_event "$five"
    expect_client "$WORK/five.bmp" "5x5 in the middle of a game"
    note "5x5 in the middle of a game shows an empty 5x5 board"
    click_event "$on5"
    sleep 0.3
    click_event "$newgame"
    expect_client "$WORK/right.bmp" "a right click in the middle of a game"
    note "a right click empties the board and keeps the options"
}
