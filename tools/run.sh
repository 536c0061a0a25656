#!/usr/bin/env bash
# Sets up a Debian 12 machine for building and running, builds the program (only the program:
# the tests, benchmarks and export tool wait for tools/test.sh) and starts it from the
# repository's folder, whose by is then its data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
cmake --preset default
cmake --build --preset default --target vantrel-effects
exec build/vantrel-effects
