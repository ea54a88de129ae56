# Shared by the start-up benchmarks (sourced, not run): the figures of
# bench/first_frame's runs, recorded per program and summed up. The caller
# defines measure NAME (one first_frame run, its figures line on stdout)
# and, optionally, after_run (called after each recorded run), and sets WORK.

# Appends one run's figures to $WORK/$1, in the order of first_frame's
# output: frame ms, map ms, RSS KiB, menu hash, looks.
record() {
    local line field values=()
    line=$(measure "$1") || exit 1
    for field in $line; do values+=("${field#*=}"); done
    echo "${values[*]}" >>"$WORK/$1"
    if declare -F after_run >/dev/null; then after_run; fi
}

# $1 runs of each program named after it ("game" and "bare" unless named),
# taken in turn, each run starting one later in the list than the last.
record_in_turn() {
    local runs=$1 i j
    shift
    local names=("$@")
    [ $# -gt 0 ] || names=(game bare)
    for i in $(seq 0 $((runs - 1))); do
        for j in $(seq 0 $((${#names[@]} - 1))); do record "${names[$(((i + j) % ${#names[@]}))]}"; done
    done
}

# The median, min or max of column $3 of file $WORK/$2, divided by $4.
figure() {
    cut -d' ' -f"$3" "$WORK/$2" | sort -g | awk -v what="$1" -v div="${4:-1}" '
        { v[NR] = $1 / div }
        END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "%.2f", what == "min" ? v[1] : what == "max" ? v[NR] : m }'
}
