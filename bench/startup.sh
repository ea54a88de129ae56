#!/usr/bin/env bash
# Start-up of the desktop program against a bare FLTK window of the same
# size and menu bar (bench/bare_window.cpp), on a private Xvfb at
# 1920x1080x24: the time from process start to the first complete frame
# (bench/first_frame.cpp), and the resident memory just after. Prints the
# median and minimum over STARTUP_RUNS runs of each, taken in turn after one warm-up
# run each, and whether the targets hold: the first frame within 10% of the
# bare window's, the window mapped within 10% of the bare window's, the
# memory at most 3 MiB above it. A missed target is
# reported, not a failure; a missing program or X server is. The same bare
# window showing the game's start-up picture instead of a flat colour is
# timed too, in turn with the others: the toolkit's floor for a first frame
# that is a picture, for comparison (no target).
#
# Both run in the C locale: FLTK's own display opening takes LC_CTYPE from
# the environment, and a UTF-8 one costs the bare window tens of
# milliseconds of X locale set-up that the game, which opens the display
# itself, never does.
#
# STARTUP_OTHER=PATH adds another build of the program to the turns, for
# a before-and-after comparison taken in one interleaved run.
#
# Usage: bench/startup.sh BUILD      (STARTUP_RUNS=7 by default)
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD" >&2; exit 2; }
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${STARTUP_RUNS:-7}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "startup.sh: STARTUP_RUNS must be a positive number, not '$runs'" >&2; exit 1; }

PROBE=$build/bench/first_frame
BARE=$build/bench/bare_window
LUMAROW=$build/lumarow
START_BMP=$root/tests/reference/startup.bmp
for f in "$PROBE" "$BARE" "$LUMAROW"; do
    [ -x "$f" ] || { echo "startup.sh: $f is not built (needs FLTK, libXdamage and Google Benchmark; make build)" >&2; exit 1; }
done
[ -r "$START_BMP" ] || { echo "startup.sh: $START_BMP is missing" >&2; exit 1; }
OTHER=${STARTUP_OTHER:-}
[ -z "$OTHER" ] || [ -x "$OTHER" ] || { echo "startup.sh: STARTUP_OTHER=$OTHER is not a program" >&2; exit 1; }

WORK=$(mktemp -d)
# shellcheck source=tests/support/xsession.sh
source "$root/tests/support/xsession.sh"
# shellcheck source=bench/startup_runs.sh
source "$root/bench/startup_runs.sh"
trap 'cleanup; rm -rf "$WORK"' EXIT
start_x

export LC_ALL=C
MENU_H=25
BG=C3B57F  # the game's background, RGB(195,181,127)

# One run of "game", "bare" or "picture": its figures line (see
# first_frame.cpp). Once MENU_HASH is known, a frame counts only with its
# menu bar drawn.
measure() {
    local probe=("$PROBE" --menu "$MENU_H" --client "${CLIENT_W}x${CLIENT_H}" ${MENU_HASH:+--menu-hash "$MENU_HASH"})
    case $1 in
        game) "${probe[@]}" --name Lumarow --bmp "$START_BMP" -- "$LUMAROW" ;;
        other) "${probe[@]}" --name Lumarow --bmp "$START_BMP" -- "$OTHER" ;;
        bare) "${probe[@]}" --name "Bare FLTK window" --colour "$BG" -- "$BARE" ;;
        picture) "${probe[@]}" --name "Bare FLTK picture window" --bmp "$START_BMP" -- "$BARE" "$START_BMP" ;;
    esac
}

# The warm-up runs. The bare window draws its menu bar and client in one go,
# so its first frame shows the menu bar that every program's must show.
MENU_HASH=$(measure bare | sed -n 's/.*menu_hash=\([0-9a-f]*\).*/\1/p')
[ -n "$MENU_HASH" ] || exit 1
programs=(game bare picture ${OTHER:+other})
for name in "${programs[@]:2}" game; do measure $name >/dev/null || exit 1; done
record_in_turn "$runs" "${programs[@]}"

gf=$(figure median game 1) bf=$(figure median bare 1)
gr=$(figure median game 3 1024) br=$(figure median bare 3 1024)
ratio=$(awk -v g="$gf" -v b="$bf" 'BEGIN { printf "%.2f", g / b }')
diff=$(awk -v g="$gr" -v b="$br" 'BEGIN { printf "%+.2f", g - b }')
frame_ok=$(awk -v g="$gf" -v b="$bf" 'BEGIN { print (g <= 1.10 * b) ? "met" : "MISSED" }')
rss_ok=$(awk -v d="$diff" 'BEGIN { print (d <= 3) ? "met" : "MISSED" }')
gm=$(figure median game 2) bm=$(figure median bare 2)
map_ratio=$(awk -v g="$gm" -v b="$bm" 'BEGIN { printf "%.2f", g / b }')
map_ok=$(awk -v g="$gm" -v b="$bm" 'BEGIN { print (g <= 1.10 * b) ? "met" : "MISSED" }')
hashes=$(cut -d' ' -f4 "$WORK/game" "$WORK/bare" | sort -u | wc -l)
menus=$([ "$hashes" = 1 ] && echo "identical pixels in every run" || echo "DIFFER")

echo "Start-up, $runs runs each in turn (after one warm-up each), Xvfb ${SCREEN_W}x${SCREEN_H}x24,"
echo "client ${CLIENT_W}x${CLIENT_H} under a ${MENU_H} px menu bar, LC_ALL=C"
printf '%-18s %-7s %9s %9s   %s\n' "" "" "lumarow" "bare" "lumarow against bare"
printf '%-18s %-7s %9s %9s   %s\n' "first frame (ms)" median "$gf" "$bf" \
    "ratio $ratio (target <= 1.10): $frame_ok"
printf '%-18s %-7s %9s %9s\n' "" min "$(figure min game 1)" "$(figure min bare 1)"
printf '%-18s %-7s %9s %9s   %s\n' "window mapped (ms)" median "$gm" "$bm" \
    "ratio $map_ratio (target <= 1.10): $map_ok"
printf '%-18s %-7s %9s %9s   %s\n' "VmRSS (MiB)" median "$gr" "$br" \
    "difference $diff MiB (target <= +3.00): $rss_ok"
printf '%-18s %-7s %9s %9s\n' "" min "$(figure min game 3 1024)" "$(figure min bare 3 1024)"
pf=$(figure median picture 1) pr=$(figure median picture 3 1024)
echo "Against the bare window showing the start-up picture (no target):"
printf '%-18s %-7s %9s %9s   %s\n' "" "" "lumarow" "picture" "lumarow against picture"
printf '%-18s %-7s %9s %9s   %s\n' "first frame (ms)" median "$gf" "$pf" \
    "ratio $(awk -v g="$gf" -v p="$pf" 'BEGIN { printf "%.2f", g / p }')"
printf '%-18s %-7s %9s %9s\n' "" min "$(figure min game 1)" "$(figure min picture 1)"
printf '%-18s %-7s %9s %9s   %s\n' "VmRSS (MiB)" median "$gr" "$pr" \
    "difference $(awk -v g="$gr" -v p="$pr" 'BEGIN { printf "%+.2f", g - p }') MiB"
if [ -n "$OTHER" ]; then
    echo "Against $OTHER, in the same turns:"
    printf '%-18s %-7s %9s %9s\n' "" "" "lumarow" "other"
    for what in median min; do
        printf '%-18s %-7s %9s %9s\n' "first frame (ms)" $what "$(figure $what game 1)" "$(figure $what other 1)"
    done
    printf '%-18s %-7s %9s %9s\n' "window mapped (ms)" median "$gm" "$(figure median other 2)"
    printf '%-18s %-7s %9s %9s\n' "VmRSS (MiB)" median "$gr" "$(figure median other 3 1024)"
fi
echo "Looks at the window up to the first frame, median: $(figure median game 5) (lumarow)," \
    "$(figure median bare 5) (bare); menu bars at the first frame: $menus."
