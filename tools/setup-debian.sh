#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, skipping what is there.
# Needs root or sudo for apt-get.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev   # Qt 6 Widgets, X11
    fonts-wqy-microhei                          # Chinese text in the windows
    python3 python3-pil                         # the artwork script
    python3-xlib                                # the random-input run drives X directly
    chromium                                    # the browser checks
    xvfb xauth openbox trayer xdotool x11-utils xclip imagemagick   # desktop checks under a real X server
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node may come from elsewhere than Debian (it brings its own npm); only install Debian's when absent.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    # With recommends, as the machines the tests were proven on were set up.
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
