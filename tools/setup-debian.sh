#!/usr/bin/env bash
# Installs what building and running need on Debian 12, skipping what is there; with --test,
# also what the tests need. Needs root or sudo for apt-get.
#   setup-debian.sh [--test]
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev   # Qt 6 Widgets, X11
    libicu-dev                                  # pinyin of the effects' names, for search
    libgumbo-dev                                # reading the author's page for 插入到网页 (an HTML5 parser with byte offsets)
    fonts-wqy-microhei                          # Chinese text in the windows
    qt6-translations-l10n                       # Qt's own texts (buttons, menus) in Chinese
    xdg-utils                                   # a preview opens in the default browser
    qt6-image-formats-plugins                   # the effects' moving pictures (WebP)
    qt6-wayland                                 # runs natively on a Wayland desktop
)
test_packages=(
    python3 python3-pil                         # the artwork script
    python3-xlib                                # the random-input run drives X directly
    chromium                                    # the browser checks
    xvfb xauth openbox trayer xdotool x11-utils xclip imagemagick   # desktop checks under a real X server
    desktop-file-utils appstream dpkg-dev lintian devscripts   # the installed files and the Debian package (hardening-check)
    at-spi2-core dbus gir1.2-atspi-2.0 python3-gi   # the accessibility tree, read through AT-SPI
    weston                                      # the Wayland checks, on its headless backend
)
with_tests=0
[ "${1:-}" = "--test" ] && with_tests=1
[ "$with_tests" = 1 ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "$with_tests" = 1 ]; then
    # Node may come from elsewhere than Debian (it brings its own npm); only install Debian's when absent.
    command -v node >/dev/null 2>&1 || missing+=(nodejs)
    command -v npm >/dev/null 2>&1 || missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    # With recommends, as the machines the tests were proven on were set up.
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
