#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   tools/test.sh             the normal build (build/), with a few seconds of each fuzz target
#                             built with clang (build-fuzz/, tools/fuzz.sh)
#   tools/test.sh --sanitize  the same under AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh build test bench fuzz
dir=build
flags=(-DBOOKPAL_TESTS=ON -DBOOKPAL_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then dir=build-asan; flags=(-DBOOKPAL_TESTS=ON -DBOOKPAL_SANITIZE=ON -DBOOKPAL_BENCH=OFF); fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
ctest --test-dir "$dir" --output-on-failure -j2
