#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for a while (default 60 s),
# inputs up to 1 MB, each from its committed seeds (fuzz/corpus/NAME) and a working corpus
# (build-fuzz/corpus/NAME). Crashes land in build-fuzz/crashes/NAME/; copy one into
# fuzz/corpus/NAME/ once it is mended, and the normal test run replays it from then on.
# A failing target does not stop the others; the last line names those that failed, and the
# exit status is 1 when any did.
#   tools/fuzz.sh [SECONDS] [NAME...]     names: content scene path script media (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(content scene path script media)
./tools/setup.sh build fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBOOKPAL_FUZZ=ON -DBOOKPAL_TESTS=OFF -DBOOKPAL_BENCH=OFF \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target "${names[@]/%/_fuzz}"
export ALSOFT_DRIVERS=null LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
failed=()
for f in "${names[@]}"; do
  mkdir -p "build-fuzz/corpus/$f" "build-fuzz/crashes/$f"
  echo "fuzz: $f for $seconds s"
  if ! ./build-fuzz/fuzz/${f}_fuzz -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=4096 -timeout=30 \
      -artifact_prefix="build-fuzz/crashes/$f/" -print_final_stats=1 "build-fuzz/corpus/$f" "fuzz/corpus/$f" \
      >"build-fuzz/$f.log" 2>&1; then
    failed+=("$f")
  fi
  tail -n 12 "build-fuzz/$f.log"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (logs: build-fuzz/NAME.log, inputs: build-fuzz/crashes/NAME/)"
  exit 1
fi
echo "fuzz: every target ran ${seconds} s clean: ${names[*]}"
