#!/usr/bin/env bash
# The program as a user gets it: installed with cmake --install into a fresh prefix, started
# from a folder that holds someone else's by (as from a shared folder) with its own user data
# folder. It makes the user's copy of the data folder, previews into it, refuses a second copy
# of itself (bringing the first one to the front), starts again after a crash, and keeps the
# user's edit across a reinstall.
#   installed_program.sh BUILD_DIR   (run through run_under_x.sh --tray)
# Every step has its own time limit and says which step ran out; every X tool has one too, so
# an X error or a window that went away cannot leave the test waiting.
set -uo pipefail
build=$1
tmp=$(mktemp -d)
pid=""
cleanup() {
    stop_watchdog
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "${cover:-}" ] && kill "$cover" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# shellcheck source=limits.sh
source "$(dirname "$0")/limits.sh"
# Visible windows titled exactly $1: xdotool's own pattern also takes the splash's title
# (欢迎使用Vantrel网页精品特效) for the main window's.
visible() {
    local w
    for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w"
    done
}
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
index_of() { local i=0; for w in $(stacking); do [ $((w)) -eq $(($1)) ] && { echo $i; return; }; i=$((i + 1)); done; echo -1; }
tray_icons() {
    local panel
    panel=$(xdotool search --name '^panel$' 2>/dev/null | head -n 1)
    [ -n "$panel" ] && xwininfo -id "$panel" -tree | grep -c vantrel-effects
}
has_main() { [ -n "$(visible 'Vantrel网页精品特效')" ]; }
own_windows() { xdotool search --onlyvisible --class vantrel-effects 2>/dev/null | wc -l; }
above() { [ "$(index_of "$1")" -gt "$(index_of "$2")" ]; }
wait_for() { # wait_for SECONDS COMMAND...: until the command succeeds
    local until=$(($(date +%s) + $1))
    shift
    until "$@"; do [ "$(date +%s)" -lt "$until" ] || return 1; sleep 0.1; done
}
# settles_at N WHAT COMMAND...: the count the command prints comes to N and stays there for a
# second; a window still coming or going is not counted by a single look. Fails with the last count.
settles_at() {
    local want=$1 what=$2 now held=0 until=$(($(date +%s) + 20))
    shift 2
    while :; do
        now=$("$@")
        if [ "$now" = "$want" ]; then
            held=$((held + 1))
            [ $held -ge 10 ] && return 0
        else
            held=0
            [ "$(date +%s)" -lt "$until" ] || fail "$now $what"
        fi
        sleep 0.1
    done
}
count_of() { "$@" | grep -c .; }

step "install" 120
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
shipped=$prefix/share/vantrel-effects/by
for f in bin/vantrel-effects share/vantrel-effects/by/32.gif share/vantrel-effects/by/软件/3.gif \
    share/applications/example.vantrel.Effects.desktop share/metainfo/example.vantrel.Effects.metainfo.xml \
    share/icons/hicolor/scalable/apps/example.vantrel.Effects.svg; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for n in 16 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${n}x$n/apps/example.vantrel.Effects.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${n}x$n" ] || fail "icon $icon is not $n px"
done
# Every effect's picture named in the manifest, and nothing the manifest does not name.
pictures=$prefix/share/vantrel-effects/pictures
[ -f "$pictures/manifest.json" ] || fail "not installed: the pictures' manifest"
named=$(/usr/bin/python3 -c 'import json,sys; print("\n".join(sorted(e["picture"] for e in json.load(open(sys.argv[1])).values())))' \
    "$pictures/manifest.json") || fail "the installed manifest is not JSON"
[ -n "$named" ] && [ "$named" = "$(cd "$pictures" && ls *.webp | sort)" ] ||
    fail "installed pictures differ from the manifest: $(cd "$pictures" && ls)"
[ -z "$(find "$pictures" -type f -perm /022)" ] || fail "installed pictures are writable by others"
[ ! -e "$shipped/1.htm" ] || fail "a preview page was installed"
[ -z "$(find "$shipped" -type f -perm /022)" ] || fail "installed data files are writable by others"
desktop-file-validate "$prefix/share/applications/example.vantrel.Effects.desktop" || fail "desktop entry"
[ -z "$(desktop-file-validate "$prefix/share/applications/example.vantrel.Effects.desktop")" ] || fail "desktop entry warns"
appstreamcli validate --no-net "$prefix/share/metainfo/example.vantrel.Effects.metainfo.xml" >/dev/null ||
    fail "metainfo: $(appstreamcli validate --no-net "$prefix/share/metainfo/example.vantrel.Effects.metainfo.xml")"
echo "ok installed: program, data folder, effect pictures, desktop entry, metainfo and icons, all valid"

# As an older version installed them: two pages with other contents, every file an old time.
printf 'older index1\r\n' >"$shipped/index1.htm"
printf 'older index2\r\n' >"$shipped/index2.htm"
find "$prefix" -type f -exec touch -d '2001-02-03 04:05:06' {} +

# The user's side: a working folder that holds someone else's by, own data and config
# folders, and a default handler for web pages that notes what it was asked to open.
mkdir -p "$tmp/elsewhere/by" "$tmp/data/applications" "$tmp/config"
printf 'not yours\r\n' >"$tmp/elsewhere/by/1.htm"
chmod 777 "$tmp/elsewhere/by"
cd "$tmp/elsewhere" || fail "no working folder"
export XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/opened"\n' "$tmp" >"$tmp/record-open"
chmod +x "$tmp/record-open"
printf '[Desktop Entry]\nType=Application\nName=Record\nExec=%s %%f\nMimeType=text/html;\n' "$tmp/record-open" \
    >"$tmp/data/applications/record-open.desktop"
printf '[Default Applications]\ntext/html=record-open.desktop\n' >"$tmp/config/mimeapps.list"
user_by=$XDG_DATA_HOME/vantrel-effects/by

step "first start" 60
"$prefix/bin/vantrel-effects" 2>"$tmp/stderr" &
pid=$!
wait_for 30 has_main || fail "no main window: $(cat "$tmp/stderr")"
# Looked at twice, a window still coming (the splash handing over) can be there once and not
# the next moment: one main window, held for a second.
settles_at 1 "main windows at the first start" count_of visible 'Vantrel网页精品特效'
main=$(visible 'Vantrel网页精品特效')
diff -r "$shipped" "$user_by" >/dev/null || fail "the user's data folder differs from the shipped one"
[ -z "$(find "$user_by" -type f ! -perm -u+w)" ] || fail "the user's copy is read-only"
echo "ok started from a folder with another by: the user's data folder holds the shipped files"

step "window class and icon" 30
# The menu entry finds this window by its class; the window manager gets the icon at every size.
wm_class=$(grep '^StartupWMClass=' "$prefix/share/applications/example.vantrel.Effects.desktop" | cut -d= -f2)
xprop -id "$main" WM_CLASS | grep -q "\"$wm_class\"\$" || fail "window class $(xprop -id "$main" WM_CLASS), entry says $wm_class"
sizes=$(xprop -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | grep -o '[0-9]* x' | tr -d ' x' | sort -n | tr '\n' ' ')
# (Qt hands the window manager no image of 256 px or more: too large for one X request.)
[[ "$sizes" == "16 24 32 48 64 128 "* ]] || fail "window icon sizes: $sizes"
echo "ok window class $wm_class as the desktop entry says; window icon at $sizes"

# A preview: choose the first effect of the first selector, then the preview button. The
# keys reach the selector whether or not its list has opened on the click (X keeps the order);
# a click that only closes a list is repeated.
step "preview" 60
eval "$(xdotool getwindowgeometry --shell "$main")"
wx=$X wy=$Y
xdotool mousemove $((wx + 80)) $((wy + 33)) click 1 key Down Return
for _ in 1 2 3 4 5; do
    xdotool mousemove $((wx + 100)) $((wy + 208)) click 1
    wait_for 4 test -s "$tmp/opened" && break
done
[ -s "$tmp/opened" ] || fail "nothing opened after the preview"
[ "$(head -n 1 "$tmp/opened")" = "$user_by/1.htm" ] || fail "opened $(cat "$tmp/opened"), not $user_by/1.htm"
grep -q '<' "$user_by/1.htm" || fail "1.htm is not a page"
[ ! -e "$shipped/1.htm" ] || fail "the preview went into the installed data folder"
[ "$(cat "$tmp/elsewhere/by/1.htm")" = "$(printf 'not yours\r\n')" ] || fail "the preview went into the current folder's by"
[ "$(ls "$tmp/elsewhere/by")" = 1.htm ] || fail "something was written into the current folder's by"
echo "ok a preview writes 1.htm into the user's data folder, not the current folder's, and opens it"

# A second start: the first comes to the front, the second leaves with status 0.
step "second start" 90
settles_at 1 "tray icons before the second start" tray_icons
xmessage -geometry 520x320+150+120 "a window on top" &
cover=$!
has_cover() { [ -n "$(xdotool search --onlyvisible --class Xmessage 2>/dev/null)" ]; }
wait_for 10 has_cover || fail "no cover window"
coverwin=$(xdotool search --onlyvisible --class Xmessage | head -n 1)
wait_for 10 above "$coverwin" "$main" || fail "the cover is not above the main window"
timeout 30 "$prefix/bin/vantrel-effects"
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
wait_for 10 above "$main" "$coverwin" || fail "the main window did not come to the front"
kill $cover 2>/dev/null
settles_at 1 "main windows" count_of visible 'Vantrel网页精品特效'
settles_at 1 "launchers" count_of visible 'Vantrel网页精品特效启动按钮'
settles_at 1 "tray icons after the second start" tray_icons
kill -0 "$pid" 2>/dev/null || fail "the first start has gone"
echo "ok a second start brings the first to the front and ends with status 0"

# A crash leaves nothing behind that the next start could take for a running program.
# Before it the user edits a page, and the current version is installed over the older one:
# index1.htm and index2.htm anew, every other file with the same bytes and a new time.
step "reinstall and a start after a crash" 120
kill -9 "$pid"
wait "$pid" 2>/dev/null
wait_for 10 eval '! has_main' || fail "the killed program's window stayed"
printf 'my own index2\r\n' >"$user_by/index2.htm"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install over the older version"
[ "$(stat -c %Y "$shipped/32.gif")" -gt 1000000000 ] && [ "$(stat -c %Y "$shipped/32.gif")" != "$(stat -c %Y "$user_by/32.gif")" ] ||
    fail "the reinstall did not give the files new times"
"$prefix/bin/vantrel-effects" 2>"$tmp/stderr" &
pid=$!
# Once, before the splash: the new version of the edited page is beside it.
wait_for 30 has_main || fail "no window after a crash"
box=$(visible 'Vantrel网页精品特效')
wait_for 10 grep -qF "$user_by/index2（新版本）.htm" "$tmp/stderr" || fail "no word of the new version: $(cat "$tmp/stderr")"
xdotool windowactivate --sync "$box" key Return
wait_for 30 eval '[ -n "$(visible 欢迎使用Vantrel网页精品特效)" ]' || fail "no splash after the notice"
wait_for 30 eval '[ -n "$(visible Vantrel网页精品特效)" ] && [ -z "$(visible 欢迎使用Vantrel网页精品特效)" ]' ||
    fail "no main window after a crash"
kill -0 "$pid" 2>/dev/null || fail "the start after a crash ended"
cmp -s "$shipped/index1.htm" "$user_by/index1.htm" || fail "the page the installation changed was not brought up to date"
[ "$(cat "$user_by/index2.htm")" = "$(printf 'my own index2\r\n')" ] || fail "the user's edit was lost"
cmp -s "$shipped/index2.htm" "$user_by/index2（新版本）.htm" || fail "the new version is not beside the edited page"
[ "$(diff -rq "$shipped" "$user_by" | grep -v 'index2' | grep -cv '1.htm')" = 0 ] ||
    fail "the user's copy differs: $(diff -rq "$shipped" "$user_by")"
echo "ok a start after a crash runs; the reinstall updated the page the user left alone, kept the edited one and put its new version beside it"

# A damaged stamp (cut to nothing) keeps every file that differs; the edited page stays.
step "a damaged stamp" 60
kill -9 "$pid"
wait "$pid" 2>/dev/null
wait_for 10 eval '! has_main' || fail "the killed program's window stayed"
: >"$XDG_DATA_HOME/vantrel-effects/shipped-files.stamp"
printf 'my own index3\r\n' >"$user_by/index3.htm"
"$prefix/bin/vantrel-effects" 2>"$tmp/stderr" &
pid=$!
wait_for 30 has_main || fail "no window with a damaged stamp"
box=$(visible 'Vantrel网页精品特效')
wait_for 10 grep -qF "$user_by/index3（新版本）.htm" "$tmp/stderr" || fail "no word of the kept files: $(cat "$tmp/stderr")"
xdotool windowactivate --sync "$box" key Return
wait_for 30 eval '[ -n "$(visible Vantrel网页精品特效)" ] && [ -z "$(visible 欢迎使用Vantrel网页精品特效)" ]' ||
    fail "no main window with a damaged stamp"
[ "$(cat "$user_by/index2.htm")" = "$(printf 'my own index2\r\n')" ] && [ "$(cat "$user_by/index3.htm")" = "$(printf 'my own index3\r\n')" ] ||
    fail "an edit was lost with a damaged stamp"
[ -s "$XDG_DATA_HOME/vantrel-effects/shipped-files.stamp" ] || fail "the stamp was not written again"
echo "ok with a damaged stamp every edited page stays"

# The tray menu on a right-click: its first entry shows the main window, its last one exits.
# An entry is clicked, not chosen with keys: the menu is shown a moment before it holds the
# keyboard, and keys sent sooner go to the window that had it.
open_tray_menu() {
    local panel icon before
    panel=$(xdotool search --name '^panel$' | head -n 1)
    wait_for 20 eval '[ "$(tray_icons)" = 1 ]' || fail "no tray icon"
    icon=$(xwininfo -id "$panel" -tree | awk '/vantrel-effects/ {print $1}' | head -n 1)
    before=$(xdotool search --onlyvisible --class vantrel-effects 2>/dev/null | sort)
    eval "$(xdotool getwindowgeometry --shell "$icon")"
    # A freshly docked icon may not take clicks yet: click again while no menu has come.
    for _ in 1 2 3 4 5; do
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
        if wait_for 3 eval '[ -n "$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --class vantrel-effects 2>/dev/null | sort))" ]'; then
            menu=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --class vantrel-effects 2>/dev/null | sort) | head -n 1)
            return
        fi
    done
    fail "no menu on a right-click of the tray icon"
}
# click_menu_entry first|last: a click in the middle of the open menu's first or last entry.
click_menu_entry() {
    eval "$(xdotool getwindowgeometry --shell "$menu")"
    if [ "$1" = first ]; then
        xdotool mousemove $((X + WIDTH / 2)) $((Y + 12)) click 1
    else
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 12)) click 1
    fi
}
step "tray menu" 90
main=$(visible 'Vantrel网页精品特效')
xmessage -geometry 520x320+150+120 "a window on top" &
cover=$!
wait_for 10 has_cover || fail "no cover window"
coverwin=$(xdotool search --onlyvisible --class Xmessage | head -n 1)
wait_for 10 above "$coverwin" "$main" || fail "the cover is not above the main window"
open_tray_menu
click_menu_entry first
wait_for 10 above "$main" "$coverwin" || fail "the tray menu's first entry did not bring the main window to the front"
kill $cover 2>/dev/null
open_tray_menu
click_menu_entry last
wait_for 10 eval '! kill -0 "$pid" 2>/dev/null' || fail "still running after the tray menu's exit"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status after the tray menu's exit"
echo "ok the tray menu shows the main window, and its exit ends the program with status 0"

# No data folder anywhere: one message names the places, then the program runs on.
step "no data folder" 120
mv "$shipped" "$tmp/shipped-away"
rm -rf "$XDG_DATA_HOME/vantrel-effects"
printf 'a file where the folder should be' >"$XDG_DATA_HOME/vantrel-effects"
"$prefix/bin/vantrel-effects" 2>"$tmp/stderr" &
pid=$!
wait_for 30 has_main || fail "no message"
box=$(visible 'Vantrel网页精品特效')
[ -z "$(visible '欢迎使用Vantrel网页精品特效')" ] || fail "the splash came before the message"
grep -q "找不到数据文件夹by" "$tmp/stderr" || fail "the message does not say what is missing: $(cat "$tmp/stderr")"
for place in "$XDG_DATA_HOME/vantrel-effects/by" "$shipped"; do
    grep -qF "$place" "$tmp/stderr" || fail "the message does not name $place"
done
xdotool windowactivate --sync "$box" key Return
has_splash() { [ -n "$(visible '欢迎使用Vantrel网页精品特效')" ]; }
wait_for 20 has_splash || fail "no splash after the message"
wait_for 30 eval '[ -n "$(visible Vantrel网页精品特效)" ] && ! has_splash' || fail "no main window after the message"
main=$(visible 'Vantrel网页精品特效')
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 370)) $((Y + 215)) click 1
wait_for 10 eval '! kill -0 "$pid" 2>/dev/null' || fail "still running after the exit label"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "ok with no data folder anywhere, one message names the places and the program runs on"
stop_watchdog
echo "9 passed, 0 failed"
