#!/usr/bin/env bash
# Every effect inserted into a page of our own by the program, checked in Chromium, removed.
#   run_into_page.sh PROGRAM WORK_DIR     (from the repository's root)
set -euo pipefail
program=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [ ! -d "$here/node_modules/playwright-core" ]; then
    (cd "$here" && npm ci --no-audit --no-fund)
fi
cd "$here"
exec node into_page.mjs "$program" "$root/by" "$root/tests/fixtures/own_page.html" "$work"
