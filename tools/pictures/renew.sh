#!/usr/bin/env bash
# Renews the effects' moving pictures in pictures/: builds the export tool, writes every
# item's page with it, and records the pictures in Debian's Chromium (playwright-core, from
# this folder's own package.json, installed on first use). With no names it renews only the
# items whose page changed since their picture was taken, or that have none; --all renews
# every one.
#   bash tools/pictures/renew.sh [--all | selector-index ...]     e.g. renew.sh Combo2-5 cb1-0
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build}
[ -f "$build/CMakeCache.txt" ] || cmake --preset default >/dev/null
cmake --build "$build" --target effects-export >/dev/null
rm -rf "$build/export"
"$build/effects-export" "$build/export" >/dev/null
[ -d tools/pictures/node_modules/playwright-core ] ||
    (cd tools/pictures && npm ci --no-audit --no-fund --loglevel=error)
if [ "${1:-}" = "--all" ]; then
    node tools/pictures/record.mjs "$build/export" pictures
elif [ $# -eq 0 ]; then
    node tools/pictures/record.mjs --changed "$build/export" pictures
else
    node tools/pictures/record.mjs "$build/export" pictures "$@"
fi
