#!/usr/bin/env bash
# Runs a command on a real Wayland compositor: weston on its headless backend, in a runtime
# folder of its own, with a session bus of its own (dbus-run-session) and no X display, so Qt
# takes its Wayland platform. The compositor goes away afterwards.
#   run_under_weston.sh COMMAND...
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_log=$runtime/weston.log
cleanup() {
    [ -n "${weston:-}" ] && kill "$weston" 2>/dev/null && wait "$weston" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime
unset DISPLAY WAYLAND_SOCKET
weston --backend=headless-backend.so --socket=wayland-vantrel --idle-time=0 --width=1280 --height=800 \
    >"$weston_log" 2>&1 &
weston=$!
# Up to 60 s: a busy machine starts it slowly.
for _ in $(seq 1 600); do
    [ -S "$runtime/wayland-vantrel" ] && break
    kill -0 "$weston" 2>/dev/null || break
    sleep 0.1
done
[ -S "$runtime/wayland-vantrel" ] || { echo "run_under_weston: weston did not start: $(cat "$weston_log")" >&2; exit 1; }
export WAYLAND_DISPLAY=wayland-vantrel QT_QPA_PLATFORM=wayland
set +e
dbus-run-session -- "$@"
status=$?
set -e
exit $status
