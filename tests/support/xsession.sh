# Shared by the real-X tests and scripts (sourced, not run): a private
# virtual X server, the game's window on it, its client area read from the
# screen, and the headless program's pictures of the same events to compare
# with. Every helper that waits gives up after a few seconds and fails.
#
# The caller sets, before sourcing: LUMAROW (the desktop program), REPLAY
# (the headless replay program) and WORK (an empty folder for pictures).
# It may change SCREEN_W and SCREEN_H before start_x, and SCALE (the whole
# number by which the program is to enlarge its window) before start_game.

SCREEN_W=1920
SCREEN_H=1080
CLIENT_W=548
CLIENT_H=370
SCALE=1

declare -a CLEANUP_PIDS=()

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

note() { echo "ok: $*"; }

cleanup() {
    local pid
    for pid in "${CLEANUP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${CLEANUP_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# Starts Xvfb on the first free display (the server picks it and tells us
# through a pipe) and waits until it answers. Fails when it cannot. The
# screen's depth is $1 (24 unless given).
start_x() {
    local depth=${1:-24}
    command -v Xvfb >/dev/null || fail "Xvfb is not installed (make deps)"
    local fifo="$WORK/displayfd"
    rm -f "$fifo"
    mkfifo "$fifo"
    # -noreset: resources merged into the server stay when their client goes.
    Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x${depth}" -nolisten tcp -noreset \
        3>"$fifo" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    CLEANUP_PIDS+=("$XVFB_PID")
    local number=""
    read -r -t 10 number <"$fifo" || true
    rm -f "$fifo"
    [ -n "$number" ] || fail "Xvfb did not start: $(tail -3 "$WORK/xvfb.log" | tr '\n' ' ')"
    export DISPLAY=":$number"
    local _
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    fail "Xvfb on $DISPLAY does not answer"
}

# Sets the desktop's dpi as GNOME, KDE and Xfce do: Xft.dpi in the
# server's resource database.
set_dpi() {
    command -v xrdb >/dev/null || fail "xrdb is not installed (make deps)"
    printf 'Xft.dpi: %s\n' "$1" | xrdb -nocpp -merge || fail "xrdb could not set Xft.dpi"
    [ "$(xrdb -query | sed -n 's/^Xft.dpi:[[:space:]]*//p')" = "$1" ] || fail "Xft.dpi did not stay set"
}

# Waits up to $2 seconds for process $1 (a child of this shell) to end,
# after $3; fails if it still runs, else sets ENDED_STATUS to its status.
wait_ended() {
    local pid=$1 seconds=$2 what=$3 _
    for _ in $(seq $((seconds * 20))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && fail "the program still runs $seconds s after $what"
    ENDED_STATUS=0
    wait "$pid" || ENDED_STATUS=$?
}

# The id of the first window whose name is exactly $1, or nothing.
window_named() { xdotool search --name "^$1\$" 2>/dev/null | head -1; }

# Waits until a window named $1 exists and prints its id; up to
# WINDOW_WAIT_S seconds (5 unless the caller sets it): status 1 when the
# time is up. Given process $2, that should show it, it stops as soon as
# the process has ended: status 2.
wait_window() {
    local id _
    for _ in $(seq $((${WINDOW_WAIT_S:-5} * 20))); do
        id=$(window_named "$1")
        [ -n "$id" ] && { echo "$id"; return 0; }
        [ -n "${2:-}" ] && ! kill -0 "$2" 2>/dev/null && return 2
        sleep 0.05
    done
    return 1
}

# Waits until no window named $1 is left.
wait_no_window() {
    local _
    for _ in $(seq 100); do
        [ -z "$(window_named "$1")" ] && return 0
        sleep 0.05
    done
    return 1
}

# One value from xwininfo's output on stdin ("Absolute upper-left X",
# "Width", ...).
info_field() { sed -n "s/^ *$1: *\(-\?[0-9]*\).*/\1/p"; }

# One value of xwininfo for a window.
window_info() { xwininfo -id "$1" | info_field "$2"; }

# Window $1's place on the screen, from one look at it: PLACE_X and
# PLACE_Y (its top-left corner), PLACE_W and PLACE_H (its size). A window
# that has gone leaves them empty, for the caller's check to fail on
# (xwininfo says why on stderr).
read_place() {
    local info
    info=$(xwininfo -id "$1") || true
    PLACE_X=$(info_field "Absolute upper-left X" <<<"$info")
    PLACE_Y=$(info_field "Absolute upper-left Y" <<<"$info")
    PLACE_W=$(info_field Width <<<"$info")
    PLACE_H=$(info_field Height <<<"$info")
}

# Starts the game and finds its client area on the screen: MAIN (the
# window), MENU_H (the menu bar above the client), CLIENT_X and CLIENT_Y
# (the client's top-left corner on the screen), all in screen pixels. The
# window must be SCALE times the client's width.
start_game() {
    "$LUMAROW" >"$WORK/lumarow.out" 2>&1 &
    GAME_PID=$!
    CLEANUP_PIDS+=("$GAME_PID")
    MAIN=$(wait_window Lumarow) || fail "no window named Lumarow appeared"
    read_place "$MAIN"
    [ "$PLACE_W" = $((CLIENT_W * SCALE)) ] ||
        fail "the window is $PLACE_W pixels wide, not $((CLIENT_W * SCALE)) (the client at ${SCALE}x)"
    MENU_H=$((PLACE_H - CLIENT_H * SCALE))
    [ "$MENU_H" -gt 0 ] || fail "the window is $PLACE_H pixels high: no room for the menu bar"
    CLIENT_X=$PLACE_X
    CLIENT_Y=$((PLACE_Y + MENU_H))
}

# The client area as it is on the screen now, into $1 (a PPM file), in
# screen pixels.
grab_screen() {
    import -window root -crop "$((CLIENT_W * SCALE))x$((CLIENT_H * SCALE))+${CLIENT_X}+${CLIENT_Y}" \
        +repage "ppm:$1"
}

# The same in client pixels: one pixel of each SCALE x SCALE block (that
# the blocks are whole is expect_client's to check).
grab() {
    grab_screen "$1"
    [ "$SCALE" = 1 ] || mogrify -sample "$((100 / SCALE))%" "$1"
}

# Picture $1 as the screen shows it at SCALE: every pixel a block. Prints
# the file's name.
enlarged() {
    [ "$SCALE" = 1 ] && { echo "$1"; return; }
    local out="$1.x$SCALE.ppm"
    [ "$out" -nt "$1" ] || convert "$1" -sample "$((100 * SCALE))%" "ppm:$out" ||
        fail "cannot enlarge $1"
    echo "$out"
}

# The number of pixels in which two pictures (or crops "file[WxH+X+Y]")
# differ, by more than $FUZZ (a colour distance, "0" unless set: a 16-bit
# screen keeps only 5 or 6 bits of each channel).
FUZZ=0
differing() {
    local n
    n=$(compare -fuzz "$FUZZ" -metric AE "$1" "$2" null: 2>&1) || true
    [[ "$n" =~ ^[0-9]+$ ]] || fail "cannot compare $1 with $2: $n"
    echo "$n"
}

# The headless program's client area after the given events, one per
# argument, into $WORK/$1.bmp (the screen is the virtual display's size in
# client pixels).
reference() {
    local name=$1
    shift
    { echo "screen $((SCREEN_W / SCALE)) $((SCREEN_H / SCALE))"; printf '%s\n' "$@"; } >"$WORK/$name.events"
    "$REPLAY" "$WORK/$name.events" "$WORK/$name.bmp" || fail "replay could not make $name"
}

# Waits until the client area on the screen equals picture $1 (a client
# picture, enlarged pixel for pixel at SCALE); else fails with $2 as the
# reason, keeping the last screen picture as $WORK/$3.ppm.
expect_client() {
    local want what=$2 shot="$WORK/${3:-shot}.ppm" n=-1 _
    want=$(enlarged "$1")
    for _ in $(seq 40); do
        grab_screen "$shot"
        n=$(differing "$want" "$shot")
        [ "$n" = 0 ] && return 0
        sleep 0.1
    done
    fail "$what: $n pixels differ from $(basename "$want") (screen picture kept as $shot)"
}

# Mouse input at client coordinates: click BUTTON X Y (1 left, 3 right),
# on the middle of the pixel's block at SCALE.
click() {
    click_screen "$1" $(($2 * SCALE + SCALE / 2)) $(($3 * SCALE + SCALE / 2))
}

# The same at screen pixels from the client's corner.
click_screen() {
    xdotool mousemove --window "$MAIN" "$2" $(($3 + MENU_H)) click "$1"
}

# Keys typed with the pointer over the given window (there is no window
# manager, so the keyboard goes to the window under the pointer).
keys_to() {
    local id=$1
    shift
    xdotool mousemove --window "$id" 10 10 key "$@"
}

# Whether the client area on the screen now differs from picture $1.
screen_differs_from() {
    grab "$WORK/now.ppm"
    [ "$(differing "$1" "$WORK/now.ppm")" != 0 ]
}
