#!/usr/bin/env bash
# One running copy per user and display, with the real program on X with a window manager:
# starts with different TMPDIR find each other, a later start raises the first and hands it
# its launch notice to end, a socket left by a killed run is taken over, five starts at once
# leave one, and a socket place held by someone else is said on screen and on stderr.
#   one_copy.sh PROGRAM   (run through run_under_x.sh, from the folder that holds by)
set -uo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Up to 20 s: the machine may be busy.
wait_for() { local end=$((SECONDS + 20)); while [ $SECONDS -lt $end ]; do "$@" && return 0; sleep 0.05; done; "$@"; }
alive() { kill -0 "$1" 2>/dev/null; }
gone() { ! alive "$1"; }
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
unmapped() { ! mapped "$1"; }
# A visible window of process $1 titled exactly $2 (xdotool's own pattern also takes the
# splash's title for the main window's).
visible_of() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$1" --name "$2" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$2" ] && { echo "$w"; return; }
    done
}
notice_ended() { grep -qxF "remove: ID=$1" "$work/notices"; }
socket_there() { compgen -G "$XDG_RUNTIME_DIR/vantrel-effects-*" | grep -v '\.lock$' | while read -r f; do [ -S "$f" ] && echo "$f"; done | grep -q .; }

mkdir -m 700 "$work/runtime" "$work/tmp-a" "$work/tmp-b"
export XDG_RUNTIME_DIR=$work/runtime
unset DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN

: >"$work/notices"
/usr/bin/python3 "$here/launch_notice_listener.py" >>"$work/notices" &
pids+=($!)
wait_for grep -qx ready "$work/notices" || fail "the notice listener did not start"

# The first copy ends its own launch notice with its first window, as Qt does it.
TMPDIR=$work/tmp-a DESKTOP_STARTUP_ID=first-start_TIME0 "$program" &
first=$!
pids+=($first)
wait_for notice_ended first-start_TIME0 || fail "the first start's launch notice was not ended: $(cat "$work/notices")"
wait_for socket_there || fail "no socket in XDG_RUNTIME_DIR: $(ls -la "$XDG_RUNTIME_DIR")"
echo "ok first start listens in XDG_RUNTIME_DIR and ends its own launch notice"

# A second start with another TMPDIR and an id that must be quoted: it leaves with status 0
# and the first copy ends its notice. The same with only an activation token.
TMPDIR=$work/tmp-b DESKTOP_STARTUP_ID='second start_TIME1' "$program"
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
alive "$first" || fail "the first copy is gone"
wait_for notice_ended '"second start_TIME1"' || fail "the second start's notice was not ended: $(cat "$work/notices")"
XDG_ACTIVATION_TOKEN=token-3 "$program" || fail "the start with an activation token ended with status $?"
wait_for notice_ended token-3 || fail "the activation token's notice was not ended: $(cat "$work/notices")"
echo "ok starts with another TMPDIR leave with status 0, and the first copy ends their launch notices"

# A later start brings a minimised main window back.
main_up() { main=$(visible_of "$first" Vantrel网页精品特效); [ -n "$main" ]; }
wait_for main_up || fail "no main window"
xdotool windowminimize "$main"
wait_for unmapped "$main" || fail "the window manager did not minimise the main window"
"$program" || fail "the third start ended with status $?"
wait_for mapped "$main" || fail "a later start left the minimised main window out of sight"
echo "ok a later start brings the minimised main window back"

# Killed, the first copy leaves its socket; the next start takes the place over.
{ kill -KILL "$first"; wait "$first"; } 2>/dev/null
socket_there || fail "no socket left by the killed copy"
"$program" &
next=$!
pids+=($next)
next_up() { [ -n "$(visible_of "$next" 欢迎使用Vantrel网页精品特效)$(visible_of "$next" Vantrel网页精品特效)" ]; }
wait_for next_up || fail "the start after a killed copy shows no window"
"$program" || fail "a start beside the new copy ended with status $?"
alive "$next" || fail "the new copy is gone"
echo "ok a socket left by a killed copy is taken over"

# Five starts at once (the place is stale again): one runs, four leave with status 0.
{ kill -KILL "$next"; wait "$next"; } 2>/dev/null
five=()
for _ in 1 2 3 4 5; do
    "$program" &
    five+=($!)
    pids+=($!)
done
running() { local n=0; for p in "${five[@]}"; do alive "$p" && n=$((n + 1)); done; echo $n; }
one_left() { [ "$(running)" -eq 1 ]; }
wait_for one_left || fail "$(running) of five starts at once still run"
for p in "${five[@]}"; do
    if gone "$p"; then
        wait "$p"
        status=$?
        [ "$status" -eq 0 ] || fail "a start that found a running copy ended with status $status"
    fi
done
echo "ok five starts at once leave one copy"
for p in "${five[@]}"; do { kill -KILL "$p" && wait "$p"; } 2>/dev/null; done

# Someone else's file where the socket goes: the start says so in a message box and on
# stderr, and ends with status 1 once the box is closed.
name=$(basename "$(compgen -G "$XDG_RUNTIME_DIR/vantrel-effects-*" | grep -v '\.lock$' | head -n 1)")
mkdir -m 700 "$work/taken"
echo "not a socket" >"$work/taken/$name"
XDG_RUNTIME_DIR=$work/taken "$program" 2>"$work/taken.err" &
taken=$!
pids+=($taken)
box_up() { box=$(visible_of "$taken" Vantrel网页精品特效); [ -n "$box" ]; }
wait_for box_up || fail "no message box for a socket place held by someone else"
grep -q '没有启动' "$work/taken.err" || fail "nothing said on stderr: $(cat "$work/taken.err")"
grep -qF "$work/taken/$name" "$work/taken.err" || fail "stderr does not name the place: $(cat "$work/taken.err")"
xdotool windowactivate --sync "$box" key Return
wait_for gone "$taken" || fail "still running after the message"
wait "$taken"
status=$?
[ "$status" -eq 1 ] || fail "a start that cannot check for a running copy ended with status $status"
[ -f "$work/taken/$name" ] || fail "the other file was removed"
echo "ok a socket place held by someone else is said on screen and on stderr, status 1"
echo "1 passed, 0 failed"
