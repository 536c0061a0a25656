# Time limits for the X test scripts, sourced by them.
#
# step NAME SECONDS: the commands that follow, up to the next step, must end within SECONDS;
# past that the script fails naming the step, and whatever it waits for is ended. The X
# tools get a limit of their own, so a tool that meets a window gone away (an X error such
# as BadWindow) ends with an error instead of leaving the script waiting.
watchdog=""
step() {
    stop_watchdog
    (
        trap 'kill "$timer" 2>/dev/null; exit 0' TERM
        sleep "$2" &
        timer=$!
        wait "$timer" || exit 0
        echo "FAIL: the step \"$1\" ran out of its $2 s"
        # The script, and whatever it waits for in the foreground, so that it ends now.
        kill -TERM $$
        pkill -TERM -P $$
    ) &
    watchdog=$!
}
stop_watchdog() {
    [ -n "$watchdog" ] && kill "$watchdog" 2>/dev/null
    watchdog=""
}
xdotool() { timeout 20 xdotool "$@"; }
xprop() { timeout 20 xprop "$@"; }
xwininfo() { timeout 20 xwininfo "$@"; }
trap 'exit 1' TERM
