#!/usr/bin/env bash
# Start-up of the desktop program with and without an accessibility bus in
# sight: bench/startup.sh twice, first with NO_AT_BRIDGE=1 (the program
# loads nothing of ATK), then on a private D-Bus session (the program loads
# its ATK module and starts the bridge one turn after its first frame, and
# the session bus starts the accessibility bus when the module asks). The
# first frame should not differ: nothing of it comes before that frame.
#
# Usage: bench/startup_buses.sh BUILD   (STARTUP_RUNS as for startup.sh)
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
command -v dbus-run-session >/dev/null || { echo "startup_buses.sh: dbus-run-session is not installed (make deps)" >&2; exit 1; }

echo "== Without an accessibility bus (NO_AT_BRIDGE=1)"
NO_AT_BRIDGE=1 "$here/startup.sh" "$1"
echo
echo "== With one: a private D-Bus session"
runtime=$(mktemp -d /tmp/lumarow-bench.XXXXXX)
status=0
XDG_RUNTIME_DIR=$runtime dbus-run-session -- env -u NO_AT_BRIDGE "$here/startup.sh" "$1" || status=$?
rm -rf "$runtime"
exit "$status"
