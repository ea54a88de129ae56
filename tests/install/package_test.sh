#!/usr/bin/env bash
# The release's packaging step, scripts/package, over this build:
#   same      run twice, with another umask, time zone, locale, clock and
#             program file time, it makes the same bytes; every time in
#             the packages is the release's, and SHA256SUMS checks them.
#   failures  without a Windows program, when one of its steps fails,
#             with a folder where a package goes, or when an earlier file
#             cannot be replaced once the others are in, it says so in one
#             line, exits non-zero and leaves the output folder as it was.
#
# EXE is the Windows program to package when it exists (else a stand-in).
#
# Usage: package_test.sh same|failures BUILD EXE WORK
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 same|failures BUILD EXE WORK" >&2; exit 2; }
CASE=$1 BUILD=$(realpath "$2") WORK=$(realpath -m "$4")
HERE=$(cd "$(dirname "$0")" && pwd)
SOURCE=$(cd "$HERE/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "ok: $*"; }
rm -rf "$WORK" && mkdir -p "$WORK/tmp"
# What the packaging keeps after a failure stays in WORK.
export TMPDIR=$WORK/tmp
# shellcheck source=tests/install/windows_program.sh
source "$HERE/windows_program.sh"
windows_program "$BUILD" "$WORK" "$3"

same() {
    local epoch
    epoch=$("$SOURCE/scripts/source-date-epoch") || fail "no release time for this source"
    cp "$EXE" "$WORK/early.exe"
    touch --date=2001-02-03 "$WORK/early.exe"
    (umask 0022 && TZ=UTC LC_ALL=C "$SOURCE/scripts/package" "$BUILD" "$EXE" "$WORK/one") \
        >"$WORK/one.log" 2>&1 || fail "the first packaging failed: $(tail -1 "$WORK/one.log")"
    sleep 1.1
    (umask 0002 && TZ=Asia/Tokyo LC_ALL=C.UTF-8 SOURCE_DATE_EPOCH=$epoch \
        "$SOURCE/scripts/package" "$BUILD" "$WORK/early.exe" "$WORK/two") \
        >"$WORK/two.log" 2>&1 || fail "the second packaging failed: $(tail -1 "$WORK/two.log")"
    local listing
    listing=$(cd "$WORK/one" && LC_ALL=C ls -A | tr '\n' ' ')
    [[ "$listing" =~ ^SHA256SUMS\ lumarow-.*-setup.exe\ lumarow-.*-win64.zip\ lumarow_.*\.deb\ $ ]] \
        || fail "the packaging made: $listing"
    [ "$(cd "$WORK/two" && LC_ALL=C ls -A | tr '\n' ' ')" = "$listing" ] || fail "the two runs made other files"
    for f in $listing; do
        cmp "$WORK/one/$f" "$WORK/two/$f" || fail "$f differs between the two runs"
    done
    note "two runs (umask 0022/0002, UTC/Asia/Tokyo, C/C.UTF-8, a second apart) make the same bytes: $listing"
    (cd "$WORK/one" && sha256sum --check --strict --quiet SHA256SUMS) || fail "SHA256SUMS does not check"
    note "SHA256SUMS checks the packages"
    local wrong
    wrong=$(/usr/bin/python3 "$HERE/package_times.py" "$epoch" "$WORK"/one/*.deb "$WORK"/one/*.zip) \
        || fail "times other than the release's ($epoch): $wrong"
    note "every time in the .deb and the zip is the release's ($(date -u -d "@$epoch" '+%F %T') UTC)"
}

failures() {
    local out=$WORK/dist
    mkdir -p "$out"
    echo old >"$out/lumarow_0.9_amd64.deb"
    echo "old  lumarow_0.9_amd64.deb" >"$out/SHA256SUMS"
    # A step's tool that writes half its output, then fails, each in a
    # folder of its own put first on PATH.
    mkdir -p "$WORK/makensis" "$WORK/dpkg-deb"
    cat >"$WORK/makensis/makensis" <<'TOOL'
#!/bin/sh
for a; do case $a in -DOUTFILE=*) head -c 100 /dev/urandom >"${a#-DOUTFILE=}" ;; esac; done
echo "Error: disk full" >&2; exit 1
TOOL
    cat >"$WORK/dpkg-deb/dpkg-deb" <<'TOOL'
#!/bin/sh
for a; do last=$a; done
head -c 100 /dev/urandom >"$last"; exit 2
TOOL
    # The earlier SHA256SUMS cannot be moved, as another user's file in a
    # shared folder (sticky, mode 1777) cannot; it comes last, once the
    # packages have their names.
    mkdir -p "$WORK/mv"
    cat >"$WORK/mv/mv" <<TOOL
#!/bin/sh
for a; do [ "\$a" != "$out/SHA256SUMS" ] || { echo "mv: cannot move '\$a': Operation not permitted" >&2; exit 1; }; done
exec $(command -v mv) "\$@"
TOOL
    chmod +x "$WORK/makensis/makensis" "$WORK/dpkg-deb/dpkg-deb" "$WORK/mv/mv"
    # shellcheck source=/dev/null
    source "$BUILD/packaging.env"
    local deb
    deb=lumarow_${LUMAROW_VERSION}_$(dpkg --print-architecture).deb
    # case | program | PATH | a folder of the user's where a package goes |
    # what its one line must say | SOURCE_DATE_EPOCH (none: as it is)
    local cases=(
        "no Windows program|$WORK/none.exe|$PATH||no Windows program at $WORK/none.exe"
        "makensis failing|$EXE|$WORK/makensis:$PATH||makensis failed"
        "dpkg-deb failing|$EXE|$WORK/dpkg-deb:$PATH||dpkg-deb could not build the package"
        "a folder in the .deb's place|$EXE|$PATH|$deb|$out/$deb is a folder"
        "an earlier file it cannot replace|$EXE|$WORK/mv:$PATH||cannot replace $out/SHA256SUMS: Operation not permitted"
        "a release time no zip can hold|$EXE|$PATH||SOURCE_DATE_EPOCH=99999999999 is after 2099|99999999999"
    )
    local c name exe path folder says epoch status before
    for c in "${cases[@]}"; do
        IFS='|' read -r name exe path folder says epoch <<<"$c"
        [ -z "$folder" ] || { mkdir "$out/$folder" && echo mine >"$out/$folder/file"; }
        # What it holds; its own time changes when a run has put its copies in it.
        before=$(cd "$out" && find . -mindepth 1 -printf '%p %s %T@\n' | LC_ALL=C sort)
        status=0
        env ${epoch:+SOURCE_DATE_EPOCH=$epoch} PATH="$path" "$SOURCE/scripts/package" "$BUILD" "$exe" "$out" \
            >"$WORK/out" 2>"$WORK/err" || status=$?
        [ "$status" != 0 ] || fail "$name: the packaging exited 0"
        if [ "$(wc -l <"$WORK/err")" != 1 ] || ! grep -qF "$says" "$WORK/err"; then
            fail "$name: it said, not in one line with '$says': $(cat "$WORK/err")"
        fi
        [ ! -s "$WORK/out" ] || fail "$name: it reported: $(cat "$WORK/out")"
        [ "$(cd "$out" && find . -mindepth 1 -printf '%p %s %T@\n' | LC_ALL=C sort)" = "$before" ] \
            || fail "$name: the output folder changed: $(ls -A "$out")"
        note "$name: exit $status, '$(cat "$WORK/err")', the output folder as it was"
        [ -z "$folder" ] || rm -r "${out:?}/$folder"
    done
}

case $CASE in
    same|failures) "$CASE" ;;
    *) fail "unknown case $CASE" ;;
esac
