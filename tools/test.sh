#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds with warnings as errors and runs every test; then builds
# again with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs the tests
# and a random-input run there, where any sanitizer report fails the run. Ends with the time
# each step took. The sanitizer tree is a unity build and the first tree is not, so each source
# file still has to compile on its own.
set -euo pipefail
cd "$(dirname "$0")/.."
took=()
step() {
    local t0=$SECONDS
    "$@"
    took+=("$(printf '%6d s  %s' $((SECONDS - t0)) "$*")")
}
trap 'printf "%s\n" "time per step:" "${took[@]}" "$(printf "%6d s  in all" $SECONDS)"' EXIT
step bash tools/setup-debian.sh --test
step bash -c 'cd tests/browser && npm ci --no-audit --no-fund --loglevel=error'
step cmake --preset ci
step cmake --build --preset ci
step ctest --preset ci
step cmake --preset asan
step cmake --build --preset asan
step ctest --preset asan
