#!/usr/bin/env bash
# Builds the Debian package of bookpal (CPack) into out/package/bookpal_VERSION_ARCH.deb, its
# run-time dependencies read off the program and its FFmpeg module, then checks it with lintian
# (errors fail) and its AppStream metadata with appstreamcli.
#   tools/package.sh          amd64, built in build-package/
#   tools/package.sh arm64    with Debian's cross toolchain (run tools/cross-test.sh arm64 once
#                             first: it installs the toolchain and the :arm64 libraries)
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-amd64}
./tools/setup.sh build package
flags=(-DBOOKPAL_TESTS=OFF -DBOOKPAL_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr -DBOOKPAL_DEB_ARCH="$arch")
dir=build-package
case $arch in
  amd64) ;;
  arm64) dir=build-package-arm64; flags+=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/arm64-linux-gnu.cmake") ;;
  *) echo "package: arch is amd64 or arm64, not '$arch'" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
mkdir -p out/package
(cd "$dir" && cpack -G DEB -B "$PWD/../out/package" >/dev/null)
rm -rf out/package/_CPack_Packages
deb=$(ls -t out/package/bookpal_*_"$arch".deb | head -n 1)
echo "package: $deb"
dpkg-deb -f "$deb" Depends
appstreamcli validate --no-net "$dir/packaging/org.bookpal.bookpal.metainfo.xml"
lintian --fail-on error --info "$deb" || { echo "package: lintian found errors" >&2; exit 1; }
