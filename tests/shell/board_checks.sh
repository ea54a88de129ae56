# Shared by the real-X and Wine tests (sourced after xsession.sh, not run):
# what the 3x3 board on the screen shows, cell by cell, judged against the
# headless program's pictures, and a turn played and waited for.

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
