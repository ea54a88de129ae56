#!/usr/bin/env bash
# Orca, the screen reader, plays a whole game of Lumarow as a blind player
# would, and what it speaks is checked: the window coming up, the cells
# under the pointer, a cell pressed and the computer's answer, the result,
# an option chosen, the menu and the boxes, Orca's own keys.
#
# Everything runs privately: an Xvfb, a D-Bus session (whose bus starts the
# accessibility bus), openbox (Orca's mouse review finds windows through
# libwnck, which needs a window manager), speech-dispatcher speaking with
# espeak-ng into ALSA's null device, and Orca with its speech written to a
# file line by line (orca_speech_log.py). HOME and the XDG folders lie in
# the work folder, so no user's settings are read and nothing is written
# outside it.
#
# Usage: orca_test.sh LUMAROW WORK
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 LUMAROW WORK" >&2; exit 2; }
LUMAROW=$1 WORK=$2
HERE=$(cd "$(dirname "$0")" && pwd)

if [ -z "${LUMAROW_ORCA_BUS:-}" ]; then
    for tool in dbus-run-session dbus-update-activation-environment orca openbox speech-dispatcher; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (make deps)" >&2; exit 1; }
    done
    rm -rf "$WORK" && mkdir -p "$WORK"
    # The runtime folder holds the buses' and the speech server's sockets:
    # short, for the sockets' sake, and fresh for each run.
    LUMAROW_ORCA_BUS=$(mktemp -d /tmp/lumarow-orca.XXXXXX)
    export LUMAROW_ORCA_BUS XDG_RUNTIME_DIR=$LUMAROW_ORCA_BUS
    export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share \
        XDG_CACHE_HOME=$WORK/home/.cache XDG_STATE_HOME=$WORK/home/.local/state
    unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE SPEECHD_ADDRESS
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
    exec dbus-run-session -- bash "$0" "$@"
fi

# shellcheck source=tests/support/xsession.sh
source "$HERE/../support/xsession.sh"
trap 'stop_orca; cleanup; rm -rf "$LUMAROW_ORCA_BUS"' EXIT

SPEECH=$WORK/speech.log
SPOKEN=0  # lines of the speech log already matched

# Orca is ended first, by its PID and SIGKILL: on SIGTERM it says goodbye
# to a speech server that may be gone and hangs for seconds, and while
# idle it may not end at all; a second Orca would not start beside it.
ORCA_PID=
stop_orca() {
    [ -n "$ORCA_PID" ] || return 0
    kill -9 "$ORCA_PID" 2>/dev/null || true
    wait "$ORCA_PID" 2>/dev/null || true
}

# Waits up to $1 seconds until the command after it succeeds.
wait_until() {
    local seconds=$1 _
    shift
    for _ in $(seq $((seconds * 20))); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The window manager: openbox, with no session and its stock settings.
start_wm() {
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    CLEANUP_PIDS+=($!)
    wait_until 5 wm_running || fail "openbox did not take the screen: $(tail -3 "$WORK/openbox.log")"
}

# speech-dispatcher in the foreground on a socket of its own, espeak-ng
# playing into ALSA's null device (there is no sound card).
start_speech() {
    local conf=$WORK/speechd
    mkdir -p "$conf"
    cat >"$conf/speechd.conf" <<CONF
LogLevel 2
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
    export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speechd.sock"
    speech-dispatcher -s -t 0 -C "$conf" -S "$XDG_RUNTIME_DIR/speechd.sock" -L "$WORK" \
        >"$WORK/speechd.out" 2>&1 &
    CLEANUP_PIDS+=($!)
    wait_until 15 test -S "$XDG_RUNTIME_DIR/speechd.sock" ||
        fail "speech-dispatcher did not start: $(tail -3 "$WORK/speechd.out")"
}

# Orca with mouse review on and its other settings as shipped; its
# preferences folder is the private one.
start_orca() {
    local prefs=$XDG_DATA_HOME/orca
    mkdir -p "$prefs"
    cat >"$prefs/user-settings.conf" <<'JSON'
{"general": {"enableMouseReview": true},
 "profiles": {"default": {"profile": ["Default", "default"], "enableMouseReview": true}},
 "pronunciations": {}, "keybindings": {}}
JSON
    : >"$SPEECH"
    local debug=()
    [ -n "${ORCA_DEBUG:-}" ] && debug=("$WORK/orca-debug.out")
    /usr/bin/python3 "$HERE/orca_speech_log.py" "$SPEECH" "${debug[@]}" -- >"$WORK/orca.out" 2>&1 &
    ORCA_PID=$!
    expect_speech "Screen reader on" 60 "Orca starting"
}

# Waits up to $2 seconds until Orca has said something matching $1 (an
# extended regular expression) since the last phrase matched; fails with $3.
expect_speech() {
    local pattern=$1 seconds=$2 what=$3 line _
    for _ in $(seq $((seconds * 10))); do
        line=$(tail -n +$((SPOKEN + 1)) "$SPEECH" | grep -n -E -m1 "$pattern" || true)
        if [ -n "$line" ]; then
            SPOKEN=$((SPOKEN + ${line%%:*}))
            note "$what: Orca said ${line#*:}"
            return 0
        fi
        kill -0 "$ORCA_PID" 2>/dev/null || fail "Orca ended ($what): $(tail -3 "$WORK/orca.out")"
        sleep 0.1
    done
    fail "$what: Orca did not say /$pattern/ in $seconds s; it said since: $(tail -n +$((SPOKEN + 1)) "$SPEECH" | tr '\n' '|')"
}

main() {
    start_x
    # The accessibility bus and its registry, started on demand by the
    # session bus, need the display (the registry tracks the pointer).
    dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR
    start_wm
    start_speech
    start_orca
    start_game
    /usr/bin/python3 "$HERE/orca_game.py" "$SPEECH" "$WORK/transcript.txt" ||
        fail "Orca's game failed (the program wrote: $(head -5 "$WORK/lumarow.out"))"
    # Not a word from the program or the libraries in it (GLib's criticals
    # among them) while Orca read it.
    [ ! -s "$WORK/lumarow.out" ] || fail "the program wrote: $(head -5 "$WORK/lumarow.out")"
    note "the program wrote nothing while Orca read it"
}

main
