#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds with warnings as errors and runs every test; then builds
# again with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs the tests
# and a random-input run there, where any sanitizer report fails the run. Ends with the time
# each step took.
#
# The sanitizer tree is built while the first tree's tests run, as an idle-time job
# (SCHED_IDLE): those tests spend much of their time waiting on a browser, a window manager or
# a timer, so the build takes what they leave; any of them that wakes takes the processor from
# it at once, which a merely lower priority (nice) does not promise. It is a unity build, the
# first tree is not, so each source file still has to compile on its own.
set -euo pipefail
cd "$(dirname "$0")/.."
took=()
step() {
    local t0=$SECONDS
    "$@"
    took+=("$(printf '%6d s  %s' $((SECONDS - t0)) "$*")")
}
asan_build=""
finish() {
    [ -z "$asan_build" ] || kill -- -"$asan_build" 2>/dev/null || true
    printf "%s\n" "time per step:" "${took[@]}" "$(printf "%6d s  in all" $SECONDS)"
}
trap finish EXIT
# Waits for the sanitizer tree's build and shows its output when it failed.
wait_for_asan_build() {
    local status=0
    wait "$asan_build" || status=$?
    asan_build=""
    if [ "$status" -ne 0 ]; then
        cat build-asan/build.log
        echo "building the sanitizer tree failed (exit status $status)" >&2
        return "$status"
    fi
}
step bash tools/setup-debian.sh --test
step bash -c 'cd tests/browser && npm ci --no-audit --no-fund --loglevel=error'
step cmake --preset ci
step cmake --build --preset ci
step cmake --preset asan
set -m # the build in a process group of its own, so that an early exit ends all of it
chrt --idle 0 cmake --build --preset asan >build-asan/build.log 2>&1 &
asan_build=$!
set +m
t0=$SECONDS
step ctest --preset ci
step wait_for_asan_build
took+=("$(printf '%6d s  %s' $((SECONDS - t0)) "(cmake --build --preset asan, beside ctest --preset ci)")")
step ctest --preset asan
