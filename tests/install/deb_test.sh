#!/usr/bin/env bash
# The Debian package on this machine: made by scripts/package-deb (lintian
# errors fail it), installed with apt-get, its program and module checked
# for a distribution's hardening, started from PATH as its desktop
# entry's Exec line says, with its screen-reader module loaded, the window
# class that the entry names and the icon at every size, closed by
# File > Exit with 0, and removed.
# Needs root. It refuses to run while a lumarow package is installed, so
# that it never replaces or removes a copy that it did not install.
#
# Usage: deb_test.sh BUILD WORK
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD WORK" >&2; exit 2; }
BUILD=$(realpath "$1") WORK=$(realpath -m "$2")
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$WORK" && mkdir -p "$WORK"
# shellcheck source=tests/support/xsession.sh
source "$SOURCE/tests/support/xsession.sh"
# shellcheck source=/dev/null
source "$BUILD/packaging.env"

[ "$(id -u)" = 0 ] || fail "installing the package needs root"
if [ "$(dpkg-query -W -f='${db:Status-Status}' lumarow 2>/dev/null)" = installed ]; then
    fail "a lumarow package is already installed; remove it first (apt-get remove lumarow)"
fi

"$SOURCE/scripts/package-deb" "$BUILD" "$WORK/dist" >"$WORK/package.log" 2>&1 \
    || fail "$(grep -m1 '^package-deb' "$WORK/package.log" || tail -1 "$WORK/package.log")"
deb=$(ls "$WORK"/dist/lumarow_"$LUMAROW_VERSION"_*.deb)
note "package-deb made $(basename "$deb"); lintian reports no errors"
depends=$(dpkg-deb -f "$deb" Depends)
names=", $(sed 's/ ([^)]*)//g' <<<"$depends"), "
# The program's libraries, and the screen-reader module's.
for lib in libc6 libstdc++6 libfltk1.3 libx11-6 libatk1.0-0 libatk-bridge2.0-0 libglib2.0-0; do
    [[ "$names" == *", $lib, "* ]] || fail "the computed dependencies lack $lib: $depends"
done
note "dependencies computed: $depends"

apt() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q "$@"; }
remove() { apt remove lumarow >>"$WORK/apt.log" 2>&1; }
apt install "$deb" >"$WORK/apt.log" 2>&1 || fail "apt-get cannot install the package: $(tail -1 "$WORK/apt.log")"
trap 'remove || true; cleanup' EXIT
[ -x /usr/games/lumarow ] || fail "the package put no program at /usr/games/lumarow"
note "apt-get installs it"
# shellcheck source=tests/install/hardening.sh
source "$SOURCE/tests/install/hardening.sh"
check_hardening /usr/games/lumarow program
check_hardening /usr/lib/lumarow/lumarow-atk.so module

entry=/usr/share/applications/$LUMAROW_APP_ID.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
LUMAROW=$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/games command -v "$exec_line") \
    || fail "the entry's Exec line '$exec_line' is not found on a desktop's PATH"
start_x
# With an accessibility bus in sight (one that is not there), as on a
# desktop: the installed program loads its module from /usr/lib/lumarow.
AT_SPI_BUS_ADDRESS=unix:path=$WORK/no-bus start_game
module=/usr/lib/lumarow/lumarow-atk.so
for _ in $(seq 40); do
    grep -qF "$module" "/proc/$GAME_PID/maps" && break
    sleep 0.05
done
grep -qF "$module" "/proc/$GAME_PID/maps" || fail "the installed program did not load $module"
note "the installed program loads its screen-reader module, $module"
class=$(xprop -id "$MAIN" WM_CLASS)
[[ "$class" == *"\"$wm_class\""* ]] || fail "the window's class ($class) is not the entry's $wm_class"
# The icons follow the first frame.
for _ in $(seq 40); do
    sizes=$(xprop -len 1000000 -id "$MAIN" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | sort -n | xargs)
    [ "$sizes" = "16 32 48 256" ] && break
    sleep 0.05
done
[ "$sizes" = "16 32 48 256" ] || fail "the window's icons are of sizes '$sizes', not 16 32 48 256"
note "'$exec_line' starts $LUMAROW; its window has class $wm_class and icons of $sizes pixels"

sleep 0.2
keys_to "$MAIN" alt+f
sleep 0.2
keys_to "$MAIN" e
wait_ended "$GAME_PID" 5 "File > Exit"
[ "$ENDED_STATUS" = 0 ] || fail "File > Exit ended the program with status $ENDED_STATUS"
note "File > Exit ends it with 0"

remove || fail "apt-get cannot remove the package: $(tail -1 "$WORK/apt.log")"
trap cleanup EXIT
[ ! -e /usr/games/lumarow ] && [ ! -e "$entry" ] || fail "files are left after apt-get remove"
note "apt-get removes it"
