#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for a while (default 60 s).
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBOOKPAL_FUZZ=ON -DBOOKPAL_TESTS=OFF -DBOOKPAL_BENCH=OFF \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target content_fuzz scene_fuzz path_fuzz
for f in content scene path; do
  mkdir -p "build-fuzz/corpus/$f"
  ./build-fuzz/fuzz/${f}_fuzz -max_total_time="$seconds" -print_final_stats=1 "build-fuzz/corpus/$f" "fuzz/corpus/$f" 2>&1 | tail -n 4
done
