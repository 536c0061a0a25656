#!/usr/bin/env bash
# The real program on a real X server with a window manager and a tray, started as the
# README starts it: splash, then main window and launcher, the launcher above the main
# window, the tray icon, a minimised main window brought back by the launcher and the tray
# icon (also with a message box open), and the exit label ending the process with status 0.
#   program_life.sh PROGRAM   (run through run_under_x.sh --tray, from the folder that holds by)
# Every step has its own time limit and says which step ran out; the X tools have one too.
set -uo pipefail
program=$1
pid=""
fail() { echo "FAIL: $*"; exit 1; }
# shellcheck source=limits.sh
source "$(dirname "$0")/limits.sh"
visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
index_of() { local i=0; for w in $(stacking); do [ $((w)) -eq $(($1)) ] && { echo $i; return; }; i=$((i + 1)); done; echo -1; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //'; }

mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
unmapped() { ! mapped "$1"; }
shown() { [ -n "$(visible "$1")" ]; }
gone() { [ -z "$(visible "$1")" ]; }
# Up to 30 s (or WAIT_LIMIT): the machine may be busy, and a sanitizer build is slow.
wait_for() { local end=$((SECONDS + ${WAIT_LIMIT:-30})); while [ $SECONDS -lt $end ]; do "$@" && return 0; sleep 0.05; done; "$@"; }
# The desktop's opener notes what it is asked to open instead of starting a browser.
opener=$(mktemp -d)
cleanup() {
    stop_watchdog
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "${cover:-}" ] && kill "$cover" 2>/dev/null
    [ -n "${trayer_pid:-}" ] && kill "$trayer_pid" 2>/dev/null
    rm -rf "$opener"
}
trap cleanup EXIT
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/opened"\n' "$opener" > "$opener/xdg-open"
chmod +x "$opener/xdg-open"
export PATH="$opener:$PATH"

step "splash" 90
start=$(date +%s%N)
"$program" &
pid=$!
elapsed_ms() { echo $((($(date +%s%N) - start) / 1000000)); }

wait_for shown '欢迎使用Vantrel网页精品特效' || fail "no splash window"
gone 'Vantrel网页精品特效' || fail "main window shown with the splash"
echo "ok splash after $(elapsed_ms) ms"

step "main window and launcher" 90
# The splash's exact three seconds are tst_app's to check, on a clock it sets; here the main
# window must come after them, within the usual limit of a busy machine.
wait_for shown 'Vantrel网页精品特效' || fail "no main window"
main=$(visible 'Vantrel网页精品特效')
t=$(elapsed_ms)
[ "$t" -ge 2500 ] || fail "main window after only $t ms"
wait_for shown 'Vantrel网页精品特效启动按钮' || fail "no launcher"
launcher=$(visible 'Vantrel网页精品特效启动按钮')
wait_for gone '欢迎使用Vantrel网页精品特效' || fail "splash still there"
echo "ok main window and launcher after $t ms, splash gone"

# Clicking the main window does not bring it above the launcher.
# A press held as a person holds it: the window manager takes over a move on the press.
step "a click on the main window" 90
xdotool mousemove 357 180 mousedown 1
sleep 0.2
xdotool mouseup 1
# The window manager answers the click by activating the main window; the launcher is then
# above it again.
is_active() { [ $(($(active))) -eq $(($1)) ]; }
wait_for is_active "$main" || fail "the click did not reach the main window (active: $(active), stacking: $(stacking))"
launcher_above() { [ "$(index_of "$launcher")" -gt "$(index_of "$main")" ]; }
wait_for launcher_above || fail "launcher below the main window: $(stacking)"
echo "ok launcher stays above the main window"

# The tray icon is docked in the notification area; cover the main window, click the icon.
# With LATE_TRAY=1 there is no notification area until now: the program ran on without it,
# and its icon must turn up once a tray starts.
step "tray icon" 120
if [ "${LATE_TRAY:-0}" = 1 ]; then
    [ -z "$(xdotool search --name '^panel$' 2>/dev/null)" ] || fail "a tray was already there"
    trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 >/dev/null 2>&1 &
    trayer_pid=$!
    docked() {
        local panel
        panel=$(xdotool search --name '^panel$' 2>/dev/null | head -n 1)
        [ -n "$panel" ] && xwininfo -id "$panel" -tree 2>/dev/null | grep -q vantrel-effects
    }
    WAIT_LIMIT=60 wait_for docked || fail "the icon did not turn up once a tray started"
    echo "ok the icon turned up once a tray started"
fi
panel=$(xdotool search --name '^panel$' | head -n 1)
icon=$(xwininfo -id "$panel" -tree | awk '/vantrel-effects/ {print $1}' | head -n 1)
[ -n "$icon" ] || fail "no icon docked in the tray"
eval "$(xdotool getwindowgeometry --shell "$icon")"
icon_at="$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
xmessage -geometry 520x320+150+120 "a window on top" &
cover=$!
cover_up() { coverwin=$(xdotool search --onlyvisible --class Xmessage | head -n 1); [ -n "$coverwin" ] && above "$coverwin" "$main"; }
above() { [ "$(index_of "$1")" -gt "$(index_of "$2")" ]; }
wait_for cover_up || fail "the cover is not above the main window"
xdotool mousemove $icon_at click 1
wait_for above "$main" "$coverwin" || fail "tray click did not raise the main window: $(stacking)"
echo "ok tray icon docked, a click raises the main window"
kill $cover 2>/dev/null

step "minimised" 150
# Minimised by the window manager (a key, a pager), the main window has no task-bar button
# to come back by: the launcher and the tray icon bring it back.
eval "$(xdotool getwindowgeometry --shell "$launcher")"
launcher_at="$((X + 20)) $((Y + 18))"
for way in launcher tray; do
    xdotool windowminimize "$main"
    wait_for unmapped "$main" || fail "the window manager did not minimise the main window"
    if [ "$way" = launcher ]; then xdotool mousemove $launcher_at click 1; else xdotool mousemove $icon_at click 1; fi
    wait_for mapped "$main" || fail "a click on the $way left the minimised main window out of sight"
done
echo "ok a minimised main window comes back from the launcher and the tray icon"

# The same with a message box waiting: a ready-made page's notice (Combo4, item 17).
step "minimised with a message box" 150
eval "$(xdotool getwindowgeometry --shell "$main")"
# The keys reach the selector whether or not its list has opened on the click (X keeps the order).
xdotool mousemove $((X + 60)) $((Y + 106)) click 1
xdotool key --delay 30 $(printf 'Down %.0s' $(seq 1 18))
box_up() { box=$(xdotool search --onlyvisible --name '^Vantrel网页精品特效$' | grep -vx "$((main))" | head -n 1); [ -n "$box" ]; }
wait_for box_up || fail "no message box for the ready-made page"
xdotool windowminimize "$main"
wait_for unmapped "$main" || fail "the window manager did not minimise the main window"
xdotool windowminimize "$box" 2>/dev/null
wait_for unmapped "$box" || fail "the window manager did not minimise the message box"
xdotool mousemove $launcher_at click 1
wait_for mapped "$main" || fail "with a message box open, the launcher left the main window out of sight"
wait_for mapped "$box" || fail "the message box stayed out of sight"
[ "$(index_of "$box")" -gt "$(index_of "$main")" ] || fail "the message box is behind the main window: $(stacking)"
xdotool windowactivate --sync "$box" key Return
wait_for grep -q '/by/QQ' "$opener/opened" 2>/dev/null || fail "the ready-made page was not opened after the box"
echo "ok with a message box open, both come back, the box in front, and the page opens after it"

# The exit label ends the program with status 0.
step "exit" 90
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 370)) $((Y + 215)) click 1
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_for ended || fail "still running after the exit label"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
stop_watchdog
echo "ok exit label ends the program with status 0"
echo "1 passed, 0 failed"
