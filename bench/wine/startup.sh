#!/usr/bin/env bash
# Start-up of the Windows program under Wine against a bare Win32 window of
# the same frame, title, icon and menu (bench/wine/bare_win32.cpp), on a
# private Xvfb at 1920x1080x24: the time from process start to the first
# complete frame (bench/first_frame.cpp, from the Linux build), the
# working set (VmRSS of the Wine process) just after, and the executable's
# size. Both run warm, in one Wine session kept up for the whole run, in a
# prefix of their own in the Windows build folder. Prints the median, min
# and max over STARTUP_RUNS runs of each, taken in turn after one warm-up
# run each. A missing program, prefix or X server is a failure.
#
# Usage: bench/wine/startup.sh BUILD WIN_BUILD      (STARTUP_RUNS=9 by default)
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 BUILD WIN_BUILD" >&2; exit 2; }
build=$1 winbuild=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${STARTUP_RUNS:-9}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "startup.sh: STARTUP_RUNS must be a positive number, not '$runs'" >&2; exit 1; }

PROBE=$build/bench/first_frame
EXE=$winbuild/lumarow.exe
BARE=$winbuild/bench/bare_win32.exe
START_BMP=$root/tests/reference/startup.bmp
for f in "$PROBE" "$EXE" "$BARE"; do
    [ -e "$f" ] || { echo "startup.sh: $f is not built (make build; make windows)" >&2; exit 1; }
done
WINE=$(command -v wine) || { echo "startup.sh: wine is not installed (make windows)" >&2; exit 1; }

export WINEPREFIX=$winbuild/bench/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -d "$WINEPREFIX" ]; then
    bash "$root/tests/win32/wine_prefix.sh" make "$WINEPREFIX" >/dev/null
fi

WORK=$(mktemp -d)
# shellcheck source=tests/support/xsession.sh
source "$root/tests/support/xsession.sh"
# shellcheck source=bench/startup_runs.sh
source "$root/bench/startup_runs.sh"
trap 'wineserver -k 2>/dev/null || true; cleanup; rm -rf "$WORK"' EXIT
LOAD_BEFORE=$(cut -d" " -f1-3 /proc/loadavg)
start_x
# One session for every run: its services start once, before the warm-ups.
wineserver -k 2>/dev/null || true
wineserver -p

BORDER=6 TOP=44  # Wine's frame around the 548x370 client

measure() {
    case $1 in
        game) "$PROBE" --name Lumarow --menu "$TOP" --border "$BORDER" --client "${CLIENT_W}x${CLIENT_H}" \
                  --bmp "$START_BMP" --timeout-ms 30000 -- "$WINE" "$EXE" ;;
        bare) "$PROBE" --name Lumarow --menu "$TOP" --border "$BORDER" --client "${CLIENT_W}x${CLIENT_H}" \
                  --colour C3B57F --timeout-ms 30000 -- "$WINE" "$BARE" ;;
    esac
}

# The killed program's window must go before the next run.
after_run() { wait_no_window Lumarow || fail "the window of the last run stayed"; }

measure game >/dev/null || exit 1
wait_no_window Lumarow
measure bare >/dev/null || exit 1
wait_no_window Lumarow
record_in_turn "$runs"

gf=$(figure median game 1) bf=$(figure median bare 1)
ratio=$(awk -v g="$gf" -v b="$bf" 'BEGIN { printf "%.2f", g / b }')
gr=$(figure median game 3 1024) br=$(figure median bare 3 1024)
hashes=$(cut -d' ' -f4 "$WORK/game" "$WORK/bare" | sort -u | wc -l)
menus=$([ "$hashes" = 1 ] && echo "identical pixels in every run" || echo "DIFFER")

echo "Start-up under $(wine --version), $runs runs each in turn (after one warm-up each), warm Wine session,"
echo "Xvfb ${SCREEN_W}x${SCREEN_H}x24, client ${CLIENT_W}x${CLIENT_H}; load before: $LOAD_BEFORE"
printf '%-18s %-7s %9s %9s   %s\n' "" "" "lumarow" "bare"
printf '%-18s %-7s %9s %9s   %s\n' "first frame (ms)" median "$gf" "$bf" "ratio $ratio"
printf '%-18s %-7s %9s %9s\n' "" min "$(figure min game 1)" "$(figure min bare 1)"
printf '%-18s %-7s %9s %9s\n' "" max "$(figure max game 1)" "$(figure max bare 1)"
printf '%-18s %-7s %9s %9s\n' "window mapped (ms)" median "$(figure median game 2)" "$(figure median bare 2)"
printf '%-18s %-7s %9s %9s   %s\n' "VmRSS (MiB)" median "$gr" "$br" \
    "difference $(awk -v g="$gr" -v b="$br" 'BEGIN { printf "%+.2f", g - b }') MiB"
printf '%-18s %-7s %9s %9s\n' "" min "$(figure min game 3 1024)" "$(figure min bare 3 1024)"
printf '%-18s %-7s %9s %9s\n' "" max "$(figure max game 3 1024)" "$(figure max bare 3 1024)"
echo "lumarow.exe: $(stat -c %s "$EXE") bytes; bare_win32.exe: $(stat -c %s "$BARE") bytes"
echo "Looks at the window up to the first frame, median: $(figure median game 5); caption and menu bar" \
    "at the first frame: $menus. Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
