#!/usr/bin/env bash
# Presenting a turn's changes at scale 1, 2 and 3 (bench/present_bench.cpp)
# on a private Xvfb at 3840x2160x24, where a window at 3x fits.
#
# Usage: bench/present.sh BUILD      (arguments after BUILD go to the benchmark)
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 BUILD [benchmark options]" >&2; exit 2; }
build=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
BENCH=$build/bench/present_bench
[ -x "$BENCH" ] || { echo "present.sh: $BENCH is not built (needs FLTK and Google Benchmark; make build)" >&2; exit 1; }

WORK=$(mktemp -d)
# shellcheck source=tests/support/xsession.sh
source "$root/tests/support/xsession.sh"
trap 'cleanup; rm -rf "$WORK"' EXIT
SCREEN_W=3840 SCREEN_H=2160
start_x
"$BENCH" --benchmark_counters_tabular=true "$@"
