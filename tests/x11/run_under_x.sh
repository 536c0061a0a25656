#!/usr/bin/env bash
# Runs a command on its own real X server: Xvfb (through xvfb-run) with the openbox window manager and,
# with --tray, trayer as notification-area host, and a session bus of its own (dbus-run-session), as a
# desktop session has one. The display and the bus go away afterwards.
#   run_under_x.sh [--tray] COMMAND...
set -euo pipefail
tray=0
if [ "${1:-}" = "--tray" ]; then
    tray=1
    shift
fi
# xvfb-run gives the X server: a free display (trying the next one when another run takes
# it first), its own authority file, and a wait for the server to be ready. This script then
# runs again inside it to add the window manager and the tray.
if [ "${RUN_UNDER_X_INSIDE:-}" != 1 ]; then
    export RUN_UNDER_X_INSIDE=1
    args=()
    [ "$tray" = 1 ] && args+=(--tray)
    exec xvfb-run --auto-servernum --server-num=90 --server-args="-screen 0 1280x800x24 -nolisten tcp" \
        bash "$0" "${args[@]}" "$@"
fi
unset RUN_UNDER_X_INSIDE
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT
# xvfb-run has waited for the server to say it is ready; on a busy machine clients can still
# be turned away for a while after that (up to 30 s here).
for _ in $(seq 1 300); do
    timeout 10 xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
timeout 10 xdpyinfo >/dev/null 2>&1 || { echo "run_under_x: Xvfb does not answer on $DISPLAY" >&2; exit 1; }
# The window manager; wait until it owns the screen (it has published what it supports).
wm_log=$(mktemp)
# Each X tool with a limit of its own: every step here ends, whatever the server does.
wm_ready() { timeout 10 xprop -root _NET_SUPPORTED 2>/dev/null | grep -q '_NET_CLIENT_LIST_STACKING'; }
for attempt in 1 2 3; do
    openbox --sm-disable >"$wm_log" 2>&1 &
    wm=$!
    pids+=("$wm")
    for _ in $(seq 1 100); do
        wm_ready && break
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    wm_ready && break
    echo "run_under_x: openbox did not start (attempt $attempt): $(cat "$wm_log")" >&2
    kill "$wm" 2>/dev/null || true
    sleep 0.5
done
rm -f "$wm_log"
wm_ready || { echo "run_under_x: no window manager" >&2; exit 1; }
if [ "$tray" = 1 ]; then
    trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 1 50); do
        timeout 10 xprop -root 2>/dev/null | grep -q '_NET_SYSTEM_TRAY' && break
        timeout 10 xwininfo -root -tree 2>/dev/null | grep -qi trayer && break
        sleep 0.1
    done
fi
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
set +e
dbus-run-session -- "$@"
status=$?
set -e
exit $status
