#!/usr/bin/env bash
# Exports every effect with effects-export and loads each page in Chromium.
#   run_check.sh EFFECTS_EXPORT OUTDIR     (from the folder that holds by)
set -euo pipefail
export_tool=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
"$export_tool" "$out"
if [ ! -d "$here/node_modules/playwright-core" ]; then
    (cd "$here" && npm ci --no-audit --no-fund)
fi
cd "$here"
exec node check.mjs "$out/by"
