#!/usr/bin/env bash
# The Debian package as CPack builds it from this build: what it holds, what it depends on,
# and what lintian says (errors fail, warnings are printed).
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

dpkg-deb --fsys-tarfile "$deb" | tar -tvf - | awk '{print $1, $6}' | sed 's|^\(.\{10\}\) \./|\1 /|' >"$tmp/contents"
has() { grep -q -- "$1" "$tmp/contents" || fail "the package lacks $2 ($1)"; }
has '^-rwxr-xr-x /usr/bin/vantrel-effects$' "the program"
has '^-rw-r--r-- /usr/share/vantrel-effects/by/32.gif$' "the data folder"
has '^-rw-r--r-- /usr/share/vantrel-effects/by/软件/3.gif$' "the data folder's pictures"
has '^-rw-r--r-- /usr/share/applications/example.vantrel.Effects.desktop$' "the desktop entry"
has '^-rw-r--r-- /usr/share/metainfo/example.vantrel.Effects.metainfo.xml$' "the metainfo"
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
echo "ok contents: program, $packed data files, desktop entry, metainfo, icons, copyright"

depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
for d in 'libqt6widgets6' 'libc6' 'fonts-noto-cjk | fonts-wqy-microhei' 'xdg-utils'; do
    [[ "$depends" == *"$d"* ]] || fail "Depends lacks $d: $depends"
done
# The one-copy check is a plain Unix socket: Qt's network library (and the nine it brings
# into every start) is not needed.
[[ "$depends" != *libqt6network6* ]] || fail "Depends holds libqt6network6: $depends"
[[ "$recommends" == *qt6-translations-l10n* ]] || fail "Recommends lacks qt6-translations-l10n: $recommends"
echo "ok Depends: $depends"
echo "ok Recommends: $recommends"

if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 "$deb" >"$tmp/lintian" 2>&1
    sed 's/^/    lintian: /' "$tmp/lintian"
    ! grep -q '^E:' "$tmp/lintian" || fail "lintian reports errors"
    echo "ok lintian: no errors, $(grep -c '^W:' "$tmp/lintian") warnings"
else
    echo "lintian is not installed: not run"
fi
echo "passed"
