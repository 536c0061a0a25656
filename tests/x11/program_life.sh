#!/usr/bin/env bash
# The real program on a real X server with a window manager and a tray, started as the
# README starts it: splash, then main window and launcher, the launcher above the main
# window, the tray icon, and the exit label ending the process with status 0.
#   program_life.sh PROGRAM   (run through run_under_x.sh --tray, from the folder that holds by)
set -uo pipefail
program=$1
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }
visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
index_of() { local i=0; for w in $(stacking); do [ $((w)) -eq $(($1)) ] && { echo $i; return; }; i=$((i + 1)); done; echo -1; }

start=$(date +%s%N)
"$program" &
pid=$!
elapsed_ms() { echo $((($(date +%s%N) - start) / 1000000)); }

for _ in $(seq 1 40); do [ -n "$(visible '欢迎使用Vantrel网页精品特效')" ] && break; sleep 0.05; done
[ -n "$(visible '欢迎使用Vantrel网页精品特效')" ] || fail "no splash window"
[ -z "$(visible 'Vantrel网页精品特效')" ] || fail "main window shown with the splash"
echo "ok splash after $(elapsed_ms) ms"

for _ in $(seq 1 100); do [ -n "$(visible 'Vantrel网页精品特效')" ] && break; sleep 0.05; done
main=$(visible 'Vantrel网页精品特效')
[ -n "$main" ] || fail "no main window"
t=$(elapsed_ms)
[ "$t" -ge 2500 ] || fail "main window after only $t ms"
sleep 0.5
launcher=$(visible 'Vantrel网页精品特效启动按钮')
[ -n "$launcher" ] || fail "no launcher"
[ -z "$(visible '欢迎使用Vantrel网页精品特效')" ] || fail "splash still there"
echo "ok main window and launcher after $t ms, splash gone"

# Clicking the main window does not bring it above the launcher.
# A press held as a person holds it: the window manager takes over a move on the press.
xdotool mousemove 357 180 mousedown 1
sleep 0.2
xdotool mouseup 1
sleep 0.5
[ "$(index_of "$launcher")" -gt "$(index_of "$main")" ] || fail "launcher below the main window: $(stacking)"
echo "ok launcher stays above the main window"

# The tray icon is docked in the notification area; cover the main window, click the icon.
# With LATE_TRAY=1 there is no notification area until now: the program ran on without it,
# and its icon must turn up once a tray starts.
if [ "${LATE_TRAY:-0}" = 1 ]; then
    [ -z "$(xdotool search --name '^panel$' 2>/dev/null)" ] || fail "a tray was already there"
    trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 >/dev/null 2>&1 &
    trayer_pid=$!
    trap 'kill $trayer_pid 2>/dev/null' EXIT
    for _ in $(seq 1 100); do
        panel=$(xdotool search --name '^panel$' 2>/dev/null | head -n 1)
        [ -n "$panel" ] && xwininfo -id "$panel" -tree | grep -q vantrel-effects && break
        sleep 0.1
    done
    echo "ok the icon turned up once a tray started"
fi
panel=$(xdotool search --name '^panel$' | head -n 1)
icon=$(xwininfo -id "$panel" -tree | awk '/vantrel-effects/ {print $1}' | head -n 1)
[ -n "$icon" ] || fail "no icon docked in the tray"
eval "$(xdotool getwindowgeometry --shell "$icon")"
xmessage -geometry 520x320+150+120 "a window on top" &
cover=$!
sleep 1
coverwin=$(xdotool search --onlyvisible --class Xmessage | head -n 1)
[ "$(index_of "$coverwin")" -gt "$(index_of "$main")" ] || fail "the cover is not above the main window"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
sleep 0.7
[ "$(index_of "$main")" -gt "$(index_of "$coverwin")" ] || fail "tray click did not raise the main window: $(stacking)"
echo "ok tray icon docked, a click raises the main window"
kill $cover 2>/dev/null

# The exit label ends the program with status 0.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 370)) $((Y + 215)) click 1
for _ in $(seq 1 60); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && fail "still running after the exit label"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "ok exit label ends the program with status 0"
echo "1 passed, 0 failed"
