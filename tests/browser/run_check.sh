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
# The export's catalogue: its keys, every item and an outcome for every index from -1 to the count.
node -e '
const c = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
const keys = (o) => Object.keys(o).sort().join(",");
const fail = (m) => { console.error("catalogue.json: " + m); process.exit(1); };
if (keys(c) !== "categories,outcomes,stores,templates") fail("top-level keys " + keys(c));
const items = c.categories.flatMap((k) => k.items);
if (items.length !== 135) fail(items.length + " items");
if (keys(items[0]) !== "array,element,externalPage,index,mode,name,store") fail("item keys " + keys(items[0]));
if (c.outcomes.length !== 135 + 2 * 7) fail(c.outcomes.length + " outcomes");
if (c.stores.length !== 40) fail(c.stores.length + " stores");
' "$out/catalogue.json"
exec node check.mjs "$out/by"
