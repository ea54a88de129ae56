#!/usr/bin/env bash
# The Windows packages of a Windows program: the zip holds the program, its
# README and licence; the installer, run silently under Wine in a private
# prefix on a private Xvfb, installs into Program Files\Lumarow with a
# Start-menu shortcut and a registered uninstaller; the installed program
# starts; while it runs the installer and the uninstaller refuse with a
# non-zero exit code and leave the installation whole; File > Exit ends it
# with 0. A copy of the installation left in another folder uninstalls
# only its own files; installing into another folder uninstalls the first
# installation; the uninstaller run in place exits 0 with only its own file
# left. The silent uninstaller then removes all of it. Without the real
# program (make windows), a stand-in built here from win_probe.cpp is
# packaged instead.
#
# Usage: windows_test.sh BUILD WORK [EXE]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BUILD WORK [EXE]" >&2; exit 2; }
BUILD=$(realpath "$1") WORK=$(realpath -m "$2") EXE=${3:-}
HERE=$(cd "$(dirname "$0")" && pwd)
SOURCE=$(cd "$HERE/../.." && pwd)
rm -rf "$WORK" && mkdir -p "$WORK"
# shellcheck source=tests/support/xsession.sh
source "$SOURCE/tests/support/xsession.sh"
# shellcheck source=/dev/null
source "$BUILD/packaging.env"
V=$LUMAROW_VERSION

# shellcheck source=tests/install/windows_program.sh
source "$HERE/windows_program.sh"
windows_program "$BUILD" "$WORK" "$EXE"

"$SOURCE/scripts/package-windows" "$BUILD" "$EXE" "$WORK/dist" >"$WORK/package.log" 2>&1 \
    || fail "package-windows: $(tail -1 "$WORK/package.log")"
zipfile=$WORK/dist/lumarow-$V-win64.zip setup=$WORK/dist/lumarow-$V-setup.exe
[ -f "$zipfile" ] && [ -f "$setup" ] || fail "package-windows made no zip or no installer"
listing=$(python3 -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zipfile")
[ "$listing" = "LICENSE.txt README.txt lumarow.exe" ] || fail "the zip holds: $listing"
note "the zip holds lumarow.exe, README.txt and LICENSE.txt"

export WINEPREFIX=$WORK/wine WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko downloads, and no menu entries written outside the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
command -v wine >/dev/null || fail "Wine is not installed (make deps)"
CLEANUP_PIDS=()
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT
start_x
wine wineboot --init >"$WORK/wineboot.log" 2>&1 || fail "Wine cannot set up its prefix: $(tail -1 "$WORK/wineboot.log")"
wineserver -w

dir="$WINEPREFIX/drive_c/Program Files/Lumarow"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Lumarow.lnk"
key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumarow]'
registered() { grep -qF "$key" "$WINEPREFIX/system.reg"; }
# Whether the registration names folder $1 (as C:\\...: Wine's registry
# file doubles each backslash).
registered_at() {
    grep -A12 -F "$key" "$WINEPREFIX/system.reg" | grep -qxF "\"InstallLocation\"=\"$1\""
}

wine "$setup" /S >"$WORK/setup.log" 2>&1 || fail "the silent installer failed: $(tail -1 "$WORK/setup.log")"
wineserver -w
for f in lumarow.exe README.txt LICENSE.txt uninstall.exe; do
    [ -f "$dir/$f" ] || fail "the installer put no $f into Program Files\\Lumarow"
done
cmp -s "$EXE" "$dir/lumarow.exe" || fail "the installed lumarow.exe is not the packaged program"
# The installer keeps each file's time, which is the release's, to the
# even second below it: the installed file's time comes in steps of two
# seconds, as a DOS time's do (a commit at an odd second was seen to
# install one second earlier).
epoch=$("$SOURCE/scripts/source-date-epoch") || fail "no release time for this source"
installed=$(stat -c %Y "$dir/lumarow.exe")
[ "$installed" = $((epoch - epoch % 2)) ] \
    || fail "the installed lumarow.exe has time $installed, not the release's $epoch (to the even second)"
[ -f "$link" ] || fail "the installer made no Start-menu shortcut"
registered || fail "the installer registered no uninstaller"
grep -A12 -F "$key" "$WINEPREFIX/system.reg" | grep -q "\"DisplayVersion\"=\"$V\"" \
    || fail "the registered uninstaller does not name version $V"
note "/S installs into Program Files\\Lumarow, with a shortcut and a registered uninstaller"

wine "C:\\Program Files\\Lumarow\\lumarow.exe" >"$WORK/lumarow.out" 2>&1 &
GAME_PID=$!
CLEANUP_PIDS+=("$GAME_PID")
MAIN=$(wait_window Lumarow) || fail "the installed program showed no window named Lumarow"
sleep 0.5

installed_whole() {
    local f
    for f in lumarow.exe README.txt LICENSE.txt uninstall.exe; do
        [ -f "$dir/$f" ] || fail "$1 removed $f from Program Files\\Lumarow"
    done
    [ -f "$link" ] || fail "$1 removed the Start-menu shortcut"
    registered || fail "$1 removed the registration of the uninstaller"
}
status=0
wine "$setup" /S >"$WORK/setup-running.log" 2>&1 || status=$?
[ "$status" != 0 ] || fail "the installer run over the running program exited 0"
installed_whole "the installer run over the running program"
note "the installer run over the running program exits $status and leaves the installation as it was"
# Into another folder, the installer first uninstalls this one, which
# refuses: so does the installer, before it makes anything there.
status=0
wine "$setup" /S '/D=C:\Lumarow2' >"$WORK/setup-moved-running.log" 2>&1 || status=$?
[ "$status" != 0 ] || fail "the installer into C:\\Lumarow2 beside the running program exited 0"
installed_whole "the installer into C:\\Lumarow2 beside the running program"
[ ! -e "$WINEPREFIX/drive_c/Lumarow2" ] || fail "the installer refused beside the running program, but made C:\\Lumarow2"
note "the installer into another folder beside the running program exits $status and changes nothing"
# As Windows runs it: the uninstaller starts a copy of itself and exits at
# once, the copy does the work.
wine "C:\\Program Files\\Lumarow\\uninstall.exe" /S >"$WORK/uninstall-running.log" 2>&1 ||
    fail "the uninstaller could not start: $(tail -1 "$WORK/uninstall-running.log")"
# The copy runs from a folder ~nsu*.tmp, in this test's prefix (other tests
# may run uninstallers too).
copy_runs() {
    local p
    for p in $(pgrep -f '~nsu'); do
        grep -qzxF "WINEPREFIX=$WINEPREFIX" "/proc/$p/environ" 2>/dev/null && return 0
    done
    return 1
}
copy_runs || fail "the uninstaller started no copy of itself"
for _ in $(seq 300); do
    copy_runs || break
    sleep 0.1
done
! copy_runs || fail "the uninstaller's copy still runs after 30 s"
installed_whole "the uninstaller run beside the running program"
# In place, its own exit code: _?= names the folder, and must come last,
# unquoted (so without a space: the folder's short name).
short=$(winepath -s 'C:\Program Files\Lumarow' | tr -d '\r\n')
[[ "$short" != *" "* ]] || fail "Wine gives no short name for Program Files\\Lumarow: $short"
status=0
wine "C:\\Program Files\\Lumarow\\uninstall.exe" /S "_?=$short" \
    >"$WORK/uninstall-running.log" 2>&1 || status=$?
[ "$status" != 0 ] || fail "the uninstaller run beside the running program exited 0"
installed_whole "the uninstaller run in place beside the running program"
note "the uninstaller run beside the running program exits $status and leaves the installation as it was"

keys_to "$MAIN" alt+f
sleep 0.3
keys_to "$MAIN" e
wait_ended "$GAME_PID" 5 "File > Exit"
[ "$ENDED_STATUS" = 0 ] || fail "File > Exit ended the installed program with status $ENDED_STATUS"
note "the installed program starts, and File > Exit ends it with 0"
# Its session ends with it: the next program waits until it has, or it may
# meet the server closing its socket ("recvmsg: Connection reset by peer").
wineserver -w

# A copy of the installation in another folder, as an earlier install
# elsewhere leaves: its uninstaller removes its own files, and leaves the
# shortcut and the registration, which are Program Files\Lumarow's.
stale=$WINEPREFIX/drive_c/LumaOld
cp -r "$dir" "$stale"
status=0
wine 'C:\LumaOld\uninstall.exe' /S '_?=C:\LumaOld' >"$WORK/uninstall-stale.log" 2>&1 || status=$?
# The registry file is written when Wine's server ends: wait for it.
wineserver -w
[ "$status" = 0 ] || fail "the uninstaller of a copy in C:\\LumaOld exited $status"
installed_whole "the uninstaller of a copy in C:\\LumaOld"
registered_at 'C:\\Program Files\\Lumarow' || fail "the uninstaller of a copy in C:\\LumaOld changed the registration"
left=$(ls "$stale")
[ "$left" = uninstall.exe ] || fail "the uninstaller of a copy in C:\\LumaOld left: $left"
rm -r "$stale"
note "a copy's uninstaller removes its own files and leaves the registered installation alone"

# Installed into another folder, the installation in Program Files goes
# first: one installation, registered, with its shortcut.
wine "$setup" /S '/D=C:\Lumarow2' >"$WORK/setup-moved.log" 2>&1 ||
    fail "the silent installer into C:\\Lumarow2 failed: $(tail -1 "$WORK/setup-moved.log")"
wineserver -w
moved=$WINEPREFIX/drive_c/Lumarow2
for f in lumarow.exe README.txt LICENSE.txt uninstall.exe; do
    [ -f "$moved/$f" ] || fail "the installer put no $f into C:\\Lumarow2"
done
[ ! -e "$dir" ] || fail "Program Files\\Lumarow is still there after installing into C:\\Lumarow2: $(ls "$dir")"
[ -f "$link" ] || fail "installing into C:\\Lumarow2 left no Start-menu shortcut"
registered_at 'C:\\Lumarow2' || fail "installing into C:\\Lumarow2 did not register it there"
note "installing into C:\\Lumarow2 uninstalls Program Files\\Lumarow and registers the new folder"

# In place, with nothing running: exit code 0, everything gone but the
# uninstaller's own file, which is the caller's to remove.
status=0
wine 'C:\Lumarow2\uninstall.exe' /S '_?=C:\Lumarow2' >"$WORK/uninstall-inplace.log" 2>&1 || status=$?
wineserver -w
[ "$status" = 0 ] || fail "the uninstaller run in place exited $status"
left=$(ls "$moved")
[ "$left" = uninstall.exe ] || fail "the uninstaller run in place left: $left"
[ ! -e "$link" ] || fail "the uninstaller run in place left the Start-menu shortcut"
! registered || fail "the uninstaller run in place left its registration"
rm -r "$moved"
note "the uninstaller run in place exits 0 and removes all but its own file"

wine "$setup" /S >"$WORK/setup-again.log" 2>&1 || fail "the silent installer failed: $(tail -1 "$WORK/setup-again.log")"
wineserver -w
[ -f "$dir/lumarow.exe" ] || fail "the installer run again put no lumarow.exe into Program Files\\Lumarow"
wine "C:\\Program Files\\Lumarow\\uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 \
    || fail "the silent uninstaller failed: $(tail -1 "$WORK/uninstall.log")"
# The uninstaller runs on from a copy of itself: wait until Wine is idle.
wineserver -w
[ ! -e "$dir" ] || fail "Program Files\\Lumarow is still there after the uninstaller: $(ls "$dir")"
[ ! -e "$link" ] || fail "the Start-menu shortcut is still there after the uninstaller"
! registered || fail "the uninstaller is still registered after it ran"
note "/S uninstalls the program, the shortcut and the registration"

# The prefix is several hundred megabytes of Wine's, made by this test.
wineserver -k 2>/dev/null || true
wineserver -w
rm -rf "$WINEPREFIX"
