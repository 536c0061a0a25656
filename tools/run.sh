#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the program and starts it from the folder that holds by.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
cmake --preset default
cmake --build --preset default
if [ -x build/vantrel-effects ]; then
    exec build/vantrel-effects
fi
echo "Built. The program's window is not part of this build yet; build/effects-export exports every effect."
