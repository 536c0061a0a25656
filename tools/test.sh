#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh --test
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
