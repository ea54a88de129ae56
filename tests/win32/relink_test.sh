#!/usr/bin/env bash
# The Windows program links to the same bytes at any time: its own link
# command, taken from the build and run twice more into WORK, a second
# apart, with other time zones and umasks, gives the build's lumarow.exe
# byte for byte (the PE header would carry the link time otherwise).
#
# Usage: relink_test.sh BUILD WORK
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD WORK" >&2; exit 2; }
BUILD=$(realpath "$1") WORK=$(realpath -m "$2")
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "ok: $*"; }
rm -rf "$WORK" && mkdir -p "$WORK"

command=$(cd "$BUILD" && ninja -t commands -s lumarow.exe) || fail "ninja knows no lumarow.exe in $BUILD"
# link NAME TZ UMASK: the same command, writing NAME (and its import
# library) into WORK instead of over the build's files.
link() {
    local c=${command/ -o lumarow.exe / -o $WORK/$1 }
    c=$(sed "s|--out-implib,[^ ]*|--out-implib,$WORK/$1.a|" <<<"$c")
    [[ "$c" == *" -o $WORK/$1 "* && "$c" == *"--out-implib,$WORK/$1.a"* ]] \
        || fail "cannot tell the output of lumarow.exe's link command: $command"
    (cd "$BUILD" && umask "$3" && unset SOURCE_DATE_EPOCH && TZ=$2 bash -c "$c") >"$WORK/$1.log" 2>&1 \
        || fail "the link failed: $(tail -1 "$WORK/$1.log")"
}
link first.exe UTC 0022
sleep 1.1
link second.exe Asia/Tokyo 0002
for exe in first.exe second.exe; do
    cmp "$BUILD/lumarow.exe" "$WORK/$exe" || fail "lumarow.exe linked again differs from the build's: $exe"
done
note "lumarow.exe linked twice more, a second apart, in UTC and Asia/Tokyo, is the build's byte for byte"
