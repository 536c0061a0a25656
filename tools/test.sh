#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds with warnings as errors and runs every test; then builds
# again with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs the tests
# and a random-input run there, where any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh --test
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
