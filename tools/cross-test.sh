#!/usr/bin/env bash
# Builds the app and its tests for another processor with Debian's cross toolchain and runs the
# whole test suite there under qemu's user-mode emulation (build-cross-ARCH/). Installs through
# setup what it needs: the cross compilers, qemu, and the :ARCH libraries through multiarch. Long
# (a full build and every test emulated), so not part of tools/test.sh.
#   tools/cross-test.sh arm64
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-arm64}
[ "$arch" = arm64 ] || { echo "cross-test: only arm64 is set up, not '$arch'" >&2; exit 2; }
libs=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libbullet-dev libbox2d-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libopenal-dev libsndfile1-dev libpng-dev libpugixml-dev libgtest-dev libgmock-dev
  libgl1-mesa-dri libegl1 libgles2)
SETUP_EXTRA="crossbuild-essential-arm64 qemu-user-static ${libs[*]/%/:arm64}" ./tools/setup.sh build test
dir=build-cross-$arch
start=$(date +%s)
# The fuzz smoke is clang on this machine's processor, and the benchmarks are no tests.
cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/arm64-linux-gnu.cmake" \
  -DBOOKPAL_TESTS=ON -DBOOKPAL_BENCH=OFF -DBOOKPAL_FUZZ_SMOKE=OFF >/dev/null
cmake --build "$dir"
built=$(date +%s)
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
status=0
ctest --test-dir "$dir" --output-on-failure -j"${CROSS_TEST_JOBS:-4}" --timeout 900 || status=$?
end=$(date +%s)
echo "cross-test: $arch built in $((built - start)) s, tested in $((end - built)) s (qemu-aarch64-static)"
exit "$status"
