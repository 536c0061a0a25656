#!/usr/bin/env bash
# One running copy per desktop session, with the real program on X with a window manager and a
# session bus of its own (dbus-run-session, with the test's own service folder): the first start
# owns the program's id on the bus and ends its own launch notice; a later start activates it
# through org.freedesktop.Application, handing it its launch notice to end, and a desktop's own
# Activate does the same; a killed copy leaves nothing in the way; five starts at once leave one;
# with nothing running, the desktop's Activate starts the program through its service file; and
# without a session bus the program says so and runs.
#   one_copy.sh PROGRAM   (run through run_under_x.sh, from the folder that holds by)
set -uo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
bus_name=example.vantrel.Effects
bus_path=/example/vantrel/Effects
if [ "${ONE_COPY_BUS:-}" != 1 ]; then
    # A session bus like a desktop's, which also starts programs from the service files in a
    # folder of the test's.
    bus_dir=$(mktemp -d)
    mkdir "$bus_dir/services"
    cat >"$bus_dir/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$bus_dir</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$bus_dir/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    ONE_COPY_BUS=1 ONE_COPY_SERVICES=$bus_dir/services dbus-run-session --config-file="$bus_dir/session.conf" -- \
        bash "$0" "$@"
    status=$?
    rm -rf "$bus_dir"
    exit $status
fi
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
    # A copy the bus started is the bus's child, not ours.
    pkill_owner
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Up to 20 s: the machine may be busy.
wait_for() { local end=$((SECONDS + 60)); while [ $SECONDS -lt $end ]; do "$@" && return 0; sleep 0.05; done; "$@"; }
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
# The process that owns the program's id on the bus, or nothing.
owner_pid() {
    timeout 10 gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID "$bus_name" 2>/dev/null | sed -n 's/.*uint32 \([0-9]*\).*/\1/p'
}
owned_by() { [ "$(owner_pid)" = "$1" ]; }
pkill_owner() { local p; p=$(owner_pid); [ -n "$p" ] && kill -KILL "$p" 2>/dev/null; }
# What a desktop sends when the user starts the program from its menu entry.
activate() {
    timeout 90 gdbus call --session --timeout 60 --dest "$bus_name" --object-path "$bus_path" \
        --method org.freedesktop.Application.Activate "{'desktop-startup-id': <'$1'>}" >/dev/null
}

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
unset DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN

: >"$work/notices"
/usr/bin/python3 "$here/launch_notice_listener.py" >>"$work/notices" &
pids+=($!)
wait_for grep -qx ready "$work/notices" || fail "the notice listener did not start"

# The first copy ends its own launch notice with its first window, as Qt does it.
DESKTOP_STARTUP_ID=first-start_TIME0 "$program" &
first=$!
pids+=($first)
wait_for notice_ended first-start_TIME0 || fail "the first start's launch notice was not ended: $(cat "$work/notices")"
wait_for owned_by "$first" || fail "the first start does not own $bus_name on the session bus (owner: $(owner_pid))"
echo "ok first start owns the program's id on the session bus and ends its own launch notice"

# A second start with an id that must be quoted: it leaves with status 0 and the first copy
# ends its notice. The same with only an activation token.
DESKTOP_STARTUP_ID='second start_TIME1' "$program"
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
alive "$first" || fail "the first copy is gone"
wait_for notice_ended '"second start_TIME1"' || fail "the second start's notice was not ended: $(cat "$work/notices")"
XDG_ACTIVATION_TOKEN=token-3 "$program" || fail "the start with an activation token ended with status $?"
wait_for notice_ended token-3 || fail "the activation token's notice was not ended: $(cat "$work/notices")"
echo "ok later starts leave with status 0, and the first copy ends their launch notices"

# A later start, and the desktop's own Activate, bring a minimised main window back.
main_up() { main=$(visible_of "$first" Vantrel网页精品特效); [ -n "$main" ]; }
wait_for main_up || fail "no main window"
xdotool windowminimize "$main"
wait_for unmapped "$main" || fail "the window manager did not minimise the main window"
"$program" || fail "the third start ended with status $?"
wait_for mapped "$main" || fail "a later start left the minimised main window out of sight"
xdotool windowminimize "$main"
wait_for unmapped "$main" || fail "the window manager did not minimise the main window"
activate desktop-menu_TIME4 || fail "Activate through the bus failed"
wait_for mapped "$main" || fail "the desktop's Activate left the minimised main window out of sight"
wait_for notice_ended desktop-menu_TIME4 || fail "the desktop's launch notice was not ended: $(cat "$work/notices")"
echo "ok a later start and the desktop's Activate bring the minimised main window back"

# Killed, the first copy leaves nothing in the way; the next start runs.
{ kill -KILL "$first"; wait "$first"; } 2>/dev/null
"$program" &
next=$!
pids+=($next)
next_up() { [ -n "$(visible_of "$next" 欢迎使用Vantrel网页精品特效)$(visible_of "$next" Vantrel网页精品特效)" ]; }
wait_for next_up || fail "the start after a killed copy shows no window"
"$program" || fail "a start beside the new copy ended with status $?"
alive "$next" || fail "the new copy is gone"
echo "ok a killed copy leaves nothing in the way"

# Five starts at once: one runs, four leave with status 0.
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
wait_for eval '[ -z "$(owner_pid)" ]' || fail "the name is still owned after the copies ended"

# Nothing runs: the desktop's Activate starts the program through its service file, and the
# started copy ends the desktop's launch notice.
cat >"$ONE_COPY_SERVICES/$bus_name.service" <<EOF
[D-BUS Service]
Name=$bus_name
Exec=/usr/bin/env VANTREL_DATA_FOLDER=$PWD/by $program
EOF
activate bus-started_TIME5 || fail "Activate did not start the program through the bus"
started=$(owner_pid)
[ -n "$started" ] || fail "no owner of $bus_name after Activate"
started_up() { [ -n "$(visible_of "$started" 欢迎使用Vantrel网页精品特效)$(visible_of "$started" Vantrel网页精品特效)" ]; }
wait_for started_up || fail "the copy the bus started shows no window"
wait_for notice_ended bus-started_TIME5 || fail "the bus-started copy did not end the notice: $(cat "$work/notices")"
echo "ok with nothing running, the desktop's Activate starts the program through its service file"
kill -KILL "$started" 2>/dev/null
rm -f "$ONE_COPY_SERVICES/$bus_name.service"

# No session bus: said on stderr, and the program runs.
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus "$program" 2>"$work/nobus.err" &
nobus=$!
pids+=($nobus)
nobus_up() { [ -n "$(visible_of "$nobus" 欢迎使用Vantrel网页精品特效)$(visible_of "$nobus" Vantrel网页精品特效)" ]; }
wait_for nobus_up || fail "without a session bus the program shows no window: $(cat "$work/nobus.err")"
# Said before any window shows; what the copy could see of a bus, should it say nothing.
grep -q '找不到会话总线' "$work/nobus.err" ||
    fail "nothing said of the missing bus: '$(cat "$work/nobus.err")'; its bus address:" \
        "$(tr '\0' '\n' < /proc/$nobus/environ 2>/dev/null | grep DBUS_SESSION)," \
        "the program's id owned by: $(owner_pid) (this copy: $nobus)"
echo "ok without a session bus the program says so and runs"
echo "1 passed, 0 failed"
