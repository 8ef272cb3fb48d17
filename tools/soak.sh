#!/usr/bin/env bash
# The long random-input soak: every screen played by the guided monkey (taps biased to buttons,
# swipes, holds, two-finger presses, back presses, quits answered by a restart) for EVENTS events
# with each of the three fixed seeds, under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/). Every frame is drawn offscreen; every scene of the scene list is opened in turn
# (the showcase and the tower first, one every 1000 events) and any screen but Main is played for
# 20 s before going back. Prints per seed the events, the scenes visited, resident memory at start
# and end and the peak, and what the drawing caches hold, then crashes and sanitizer reports; exit
# status 0 only when there are none. (The normal test run plays a short form: 2500 events a seed.)
#   tools/soak.sh EVENTS
set -uo pipefail
cd "$(dirname "$0")/.."
events=${1:?usage: tools/soak.sh EVENTS}
./tools/setup.sh build test
cmake -S . -B build-asan -G Ninja -DBOOKPAL_TESTS=ON -DBOOKPAL_SANITIZE=ON -DBOOKPAL_BENCH=OFF >/dev/null
cmake --build build-asan --target soak_tests || exit 1
out=$(mktemp -d)
export ALSOFT_DRIVERS=null SOAK_EVENTS=$events
for seed in 0 1 2; do
  ./build-asan/tests/soak_tests --gtest_filter="Seeds/Soak.RandomPlayNeverCrashesOrHangs/$seed" >"$out/$seed.out" 2>"$out/$seed.err" &
done
crashes=0
for seed in 0 1 2; do wait -n || crashes=$((crashes + 1)); done
reports=$(cat "$out"/*.err | grep -cE "runtime error|ERROR: (Address|Leak)Sanitizer")
grep -h "^soak seed" "$out"/*.out
echo "soak: $events events x 3 seeds, crashes or failed runs: $crashes, sanitizer reports: $reports (output in $out)"
[ "$crashes" -eq 0 ] && [ "$reports" -eq 0 ]
