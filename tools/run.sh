#!/usr/bin/env bash
# Builds bookpal and runs it on the demo book: in a window where there is a display, otherwise
# the headless tour of every screen, with its screenshots and debug log in out/tour/.
# Extra arguments go to bookpal (for example --window 1920x1200).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh build
# Only the app: the tests and benchmarks need packages of their own (tools/test.sh turns them on).
cmake -S . -B build -G Ninja -DBOOKPAL_TESTS=OFF -DBOOKPAL_BENCH=OFF >/dev/null
cmake --build build --target bookpal
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/app/bookpal "$@"
fi
rm -rf out/tour
./build/app/bookpal --tour out/tour "$@" >/dev/null
echo "run: no display here, so bookpal ran its tour headless instead."
echo "run: screenshots are in $(pwd)/out/tour/ ($(ls out/tour/*.png 2>/dev/null | wc -l) PNG files), the debug log is out/tour/log.txt"
