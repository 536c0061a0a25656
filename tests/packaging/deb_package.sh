#!/usr/bin/env bash
# The Debian package as CPack builds it from this build: what it holds, what it depends on,
# that two packages of one build are the same bytes, that the program carries Debian's
# hardening (hardening-check), and what lintian says (errors and hardening tags fail, other
# warnings are printed).
#   deb_package.sh BUILD_DIR
set -uo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1 || fail "cpack: $(cat "$tmp/cpack.log")"
deb=$(ls "$tmp"/vantrel-effects_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no .deb: $(cat "$tmp/cpack.log")"
echo "ok built $(basename "$deb")"

# A second package of the same build, made a little later: byte for byte the same, with every
# time stamp the changelog's date and every file root's.
sleep_until_next_second() { local now; now=$(date +%s); while [ "$(date +%s)" = "$now" ]; do sleep 0.1; done; }
sleep_until_next_second
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/again" >"$tmp/cpack.log" 2>&1 || fail "second cpack: $(cat "$tmp/cpack.log")"
cmp "$deb" "$tmp/again/$(basename "$deb")" || fail "two packages of one build differ"
release=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$(dirname "$0")/../../packaging/changelog" | head -n 1)" +%s)
stamps=$( (dpkg-deb --fsys-tarfile "$deb" | tar -tv --numeric-owner --full-time -f -;
           dpkg-deb --ctrl-tarfile "$deb" | tar -tv --numeric-owner --full-time -f -) | awk '{print $2, $4, $5}' | sort -u)
[ "$stamps" = "0/0 $(date -u -d "@$release" '+%Y-%m-%d %H:%M:%S')" ] || fail "owners and times in the package: $stamps"
(cd "$tmp" && ar tv "$deb") | grep -v "0/0 .* $(LC_ALL=C date -u -d "@$release" '+%b %e %H:%M %Y') " &&
    fail "an archive member of the package is not stamped with the release's date"
echo "ok two packages of one build are the same bytes; every time stamp is the release's, every owner root"

dpkg-deb --fsys-tarfile "$deb" | tar -tvf - | awk '{print $1, $6}' | sed 's|^\(.\{10\}\) \./|\1 /|' >"$tmp/contents"
has() { grep -q -- "$1" "$tmp/contents" || fail "the package lacks $2 ($1)"; }
has '^-rwxr-xr-x /usr/bin/vantrel-effects$' "the program"
has '^-rw-r--r-- /usr/share/vantrel-effects/by/32.gif$' "the data folder"
has '^-rw-r--r-- /usr/share/vantrel-effects/by/软件/3.gif$' "the data folder's pictures"
has '^-rw-r--r-- /usr/share/applications/example.vantrel.Effects.desktop$' "the desktop entry"
has '^-rw-r--r-- /usr/share/metainfo/example.vantrel.Effects.metainfo.xml$' "the metainfo"
has '^-rw-r--r-- /usr/share/dbus-1/services/example.vantrel.Effects.service$' "the D-Bus service file"
for n in 16 24 32 48 64 128 256; do
    has "^-rw-r--r-- /usr/share/icons/hicolor/${n}x$n/apps/example.vantrel.Effects.png\$" "the $n px icon"
done
has '^-rw-r--r-- /usr/share/icons/hicolor/scalable/apps/example.vantrel.Effects.svg$' "the scalable icon"
has '^-rw-r--r-- /usr/share/doc/vantrel-effects/copyright$' "the copyright file"
has '^-rw-r--r-- /usr/share/man/man1/vantrel-effects.1.gz$' "the manual page"
! grep -q '/by/1\.htm$' "$tmp/contents" || fail "the package holds a preview page"
! grep -qE '/(tst_|bench_|effects-export)' "$tmp/contents" || fail "the package holds test or build tools"
shipped=$(cd "$(dirname "$0")/../../by" && find . -type f ! -name 1.htm | wc -l)
packed=$(grep -c '^-.* /usr/share/vantrel-effects/by/' "$tmp/contents")
[ "$shipped" = "$packed" ] || fail "$packed data files in the package, $shipped in by/"
has '^-rw-r--r-- /usr/share/vantrel-effects/pictures/manifest.json$' "the pictures' manifest"
has '^-rw-r--r-- /usr/share/vantrel-effects/pictures/cb1-0\.webp$' "the first effect's picture"
pictures=$(cd "$(dirname "$0")/../../pictures" && find . -type f -name '*.webp' | wc -l)
packed_pictures=$(grep -c '^-rw-r--r-- /usr/share/vantrel-effects/pictures/.*\.webp$' "$tmp/contents")
[ "$pictures" -gt 0 ] && [ "$pictures" = "$packed_pictures" ] ||
    fail "$packed_pictures effect pictures in the package, $pictures in pictures/"
echo "ok contents: program, $packed data files, $packed_pictures effect pictures, desktop entry, metainfo, icons, copyright"

depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
# (Qt reads the effects' WebP pictures only through qt6-image-formats-plugins; the page
# commands read the author's page with libgumbo.)
for d in 'libqt6widgets6' 'libc6' 'libgumbo1' 'fonts-noto-cjk | fonts-wqy-microhei' 'xdg-utils' 'qt6-image-formats-plugins'; do
    [[ "$depends" == *"$d"* ]] || fail "Depends lacks $d: $depends"
done
# The one-copy check goes through the session bus (Qt's D-Bus module, which Qt Gui loads
# anyway): Qt's network library (and the nine it brings into every start) is not needed.
[[ "$depends" != *libqt6network6* ]] || fail "Depends holds libqt6network6: $depends"
for r in qt6-translations-l10n qt6-wayland; do
    [[ "$recommends" == *"$r"* ]] || fail "Recommends lacks $r: $recommends"
done
echo "ok Depends: $depends"
echo "ok Recommends: $recommends"

# Stack protector, FORTIFY, relro with BIND_NOW, PIE, as Debian builds its own programs; control
# flow protection too where this Debian's dpkg-buildflags gives it (Debian 12's does not).
mkdir "$tmp/root" && dpkg-deb -x "$deb" "$tmp/root" || fail "cannot unpack the package"
if command -v hardening-check >/dev/null; then
    debian_flags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
    not_given=()
    [[ "$debian_flags" == *-fcf-protection* ]] || not_given+=(--nocfprotection)
    hardening-check "${not_given[@]}" "$tmp/root/usr/bin/vantrel-effects" >"$tmp/hardening" 2>&1
    status=$?
    sed 's/^/    /' "$tmp/hardening"
    [ "$status" -eq 0 ] || fail "hardening-check: the program lacks some of Debian's hardening"
    echo "ok hardening-check ${not_given[*]}: PIE, stack protector, FORTIFY, relro, BIND_NOW"
else
    fail "hardening-check (devscripts) is not installed: run tools/setup-debian.sh --test"
fi

# The bus starts the installed program, by its absolute path, under the desktop entry's name.
[ "$(cat "$tmp/root/usr/share/dbus-1/services/example.vantrel.Effects.service")" = "$(printf '[D-BUS Service]\nName=example.vantrel.Effects\nExec=/usr/bin/vantrel-effects')" ] ||
    fail "the D-Bus service file: $(cat "$tmp/root/usr/share/dbus-1/services/example.vantrel.Effects.service")"
grep -qx 'DBusActivatable=true' "$tmp/root/usr/share/applications/example.vantrel.Effects.desktop" ||
    fail "the desktop entry does not say DBusActivatable=true"
echo "ok the D-Bus service file starts /usr/bin/vantrel-effects as example.vantrel.Effects"

if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 "$deb" >"$tmp/lintian" 2>&1
    sed 's/^/    lintian: /' "$tmp/lintian"
    ! grep -q '^E:' "$tmp/lintian" || fail "lintian reports errors"
    ! grep -q 'hardening-' "$tmp/lintian" || fail "lintian finds the hardening incomplete"
    echo "ok lintian: no errors, $(grep -c '^W:' "$tmp/lintian") warnings"
else
    echo "lintian is not installed: not run"
fi
echo "passed"
