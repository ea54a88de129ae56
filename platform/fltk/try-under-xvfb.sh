#!/usr/bin/env bash
# Drives the desktop program once under a virtual X display, as a person
# would: the start-up picture, a move, a new game, the Help box, Escape,
# and File > Exit. Prints what it checks; exits non-zero at the first
# failure. Usage: platform/fltk/try-under-xvfb.sh [build folder]
set -euo pipefail
program=${1:-build}/lumarow
[ -x "$program" ] || { echo "try-under-xvfb: $program is not built" >&2; exit 1; }

n=91
while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
export DISPLAY=:$n
Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

fail() { echo "FAIL: $*" >&2; exit 1; }
window() { xdotool search --name "^$1\$" 2>/dev/null | head -1; }
wait_for() { for _ in $(seq 50); do [ -n "$(window "$1")" ] && return 0; sleep 0.1; done; return 1; }
# The colour of one client pixel of the main window, as "r,g,b".
pixel() {
    local x y
    eval "$(xdotool getwindowgeometry --shell "$main" | grep -E '^(X|Y)=')"
    x=$((X + $1)); y=$((Y + 25 + $2))  # below the 25-pixel menu bar
    import -window root -crop "1x1+$x+$y" txt:- | grep -o 'srgb([0-9,]*)' | tr -d 'srgb()'
}

"$program" &
pid=$!
wait_for Lumarow || fail "no window titled Lumarow"
main=$(window Lumarow)
sleep 0.5
size=$(xwininfo -id "$main" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = 548x395 ] || fail "window content is $size, not 548x395 (menu bar 25 + client 548x370)"
echo "ok: window 548x395 (client 548x370 under the menu bar)"

cell=(174 185)  # centre of the 3x3 board's middle cell
[ "$(pixel "${cell[@]}")" = 195,181,127 ] || fail "the middle cell is not empty at start"
xdotool mousemove --window "$main" "${cell[0]}" $((cell[1] + 25)) click 1; sleep 0.4
[ "$(pixel "${cell[@]}")" != 195,181,127 ] || fail "a left click on the middle cell drew no piece"
echo "ok: a left click places a piece"
xdotool click 3; sleep 0.4
[ "$(pixel "${cell[@]}")" = 195,181,127 ] || fail "a right click did not clear the board"
echo "ok: a right click starts a new game"

xdotool key Escape; sleep 0.3
[ -n "$(window Lumarow)" ] || fail "Escape closed the window"
echo "ok: Escape leaves the window open"

xdotool key alt+h h
wait_for Help || fail "Alt+H, H opened no Help box"
xdotool mousemove --window "$(window Help)" 5 5 key Return; sleep 0.3
[ -z "$(window Help)" ] || fail "Enter did not close the Help box"
echo "ok: Help box opens with Alt+H, H and closes with Enter"

xdotool mousemove --window "$main" 300 200 key alt+f e
status=0; wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "File > Exit ended the program with $status"
echo "ok: File > Exit ends the program with 0"
