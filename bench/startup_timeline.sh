#!/usr/bin/env bash
# Where the start-up time goes: the desktop program and a bare FLTK window
# (bench/bare_window.cpp), each started on a private Xvfb with the marks
# library preloaded (bench/startup_marks.cpp), which writes a timestamped
# line, from the program's start, for each step that passes through the X
# and font libraries. Prints TIMELINE_RUNS runs of each, taken in turn.
#
# Usage: bench/startup_timeline.sh BUILD      (TIMELINE_RUNS=3 by default)
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD" >&2; exit 2; }
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${TIMELINE_RUNS:-3}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "startup_timeline.sh: TIMELINE_RUNS must be a positive number, not '$runs'" >&2; exit 1; }

MARKS=$build/bench/startup_marks.so
LUMAROW=$build/lumarow
BARE=$build/bench/bare_window
for f in "$MARKS" "$LUMAROW" "$BARE"; do
    [ -e "$f" ] || { echo "startup_timeline.sh: $f is not built (make build)" >&2; exit 1; }
done
MARKS=$(cd "$(dirname "$MARKS")" && pwd)/$(basename "$MARKS")

WORK=$(mktemp -d)
# shellcheck source=tests/support/xsession.sh
source "$root/tests/support/xsession.sh"
trap 'cleanup; rm -rf "$WORK"' EXIT
start_x
export LC_ALL=C

# One start of program $2 (titled $1): its marks, then it is closed.
timeline() {
    local title=$1 program=$2 out="$WORK/marks" id
    rm -f "$out"
    STARTUP_MARKS="$out" STARTUP_T0_NS=$(date +%s%N) LD_PRELOAD="$MARKS" "$program" &
    local pid=$!
    id=$(wait_window "$title")
    sleep 0.5
    xdotool windowclose "$id" 2>/dev/null || kill "$pid"
    wait "$pid" 2>/dev/null || true
    cat "$out"
}

echo "Start-up timelines, Xvfb ${SCREEN_W}x${SCREEN_H}x24, LC_ALL=C, load: $(cut -d' ' -f1-3 /proc/loadavg)"
for i in $(seq "$runs"); do
    echo "== run $i: lumarow"
    timeline Lumarow "$LUMAROW"
    echo "== run $i: bare FLTK window"
    timeline "Bare FLTK window" "$BARE"
done
