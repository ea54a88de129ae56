#!/usr/bin/env bash
# `cmake --install` into a private prefix: every file in its place, the
# desktop entry and the metainfo accepted by the desktop's validators, and
# the files agreeing with one another (one id, one version, the icon at
# every size it claims, the program that the entry starts).
#
# Usage: install_test.sh BUILD WORK
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD WORK" >&2; exit 2; }
BUILD=$1 WORK=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "ok: $*"; }

# shellcheck source=/dev/null
source "$BUILD/packaging.env"
ID=$LUMAROW_APP_ID
rm -rf "$WORK" && mkdir -p "$WORK"
PREFIX=$WORK/prefix
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || fail "cmake --install failed"

desktop=$PREFIX/share/applications/$ID.desktop
metainfo=$PREFIX/share/metainfo/$ID.metainfo.xml
for f in bin/lumarow lib/lumarow/lumarow-atk.so "share/applications/$ID.desktop" "share/metainfo/$ID.metainfo.xml" \
         share/man/man6/lumarow.6 share/doc/Lumarow/LICENSE; do
    [ -f "$PREFIX/$f" ] || fail "$f was not installed"
done
[ -x "$PREFIX/bin/lumarow" ] || fail "bin/lumarow is not executable"
note "program, its screen-reader module, desktop entry, metainfo, manual page and licence installed"

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
note "desktop-file-validate and appstreamcli validate --no-net --pedantic accept them"

key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = lumarow ] || fail "the entry starts '$(key Exec)', not lumarow"
[ "$(key Icon)" = "$ID" ] || fail "the entry's icon is '$(key Icon)', not $ID"
grep -q "<id>$ID</id>" "$metainfo" || fail "the metainfo's id is not $ID"
grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $ID.desktop"
grep -q "<release version=\"$LUMAROW_VERSION\"" "$metainfo" \
    || fail "the metainfo has no release $LUMAROW_VERSION"
grep -q "\"Lumarow $LUMAROW_VERSION\"" "$PREFIX/share/man/man6/lumarow.6" \
    || fail "the manual page does not name version $LUMAROW_VERSION"
note "one id ($ID) and one version ($LUMAROW_VERSION) throughout"

for size in 16 32 48 64 128 256; do
    icon=$PREFIX/share/icons/hicolor/${size}x${size}/apps/$ID.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    got=$(identify -format '%wx%h %[channels]' "$icon") || fail "cannot read the ${size}x${size} icon"
    [ "$got" = "${size}x${size} srgba" ] || fail "the ${size}x${size} icon is $got"
done
note "hicolor icons at 16, 32, 48, 64, 128 and 256 pixels, with transparency"

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$PREFIX/share/man/man6/lumarow.6" 2>&1 >/dev/null) \
    || fail "man cannot format the manual page: $warnings"
[ -z "$warnings" ] || fail "the manual page has formatting warnings: $warnings"
note "the manual page formats without warnings"
