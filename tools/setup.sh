#!/usr/bin/env bash
# Installs the Debian packages that a task needs, only those missing, in a few lines of output; the
# whole apt-get log goes to out/setup.log. Without root it uses sudo; with neither it names the
# missing packages and the command to give an administrator, and exits with status 1.
#   tools/setup.sh [GROUP...]   groups (default: build test bench content):
#     build    compiler and libraries: build and run the app (tools/run.sh)
#     test     GoogleTest and what the window tests drive (tools/test.sh adds build and bench)
#     bench    Google Benchmark and stb (the normal build compiles the benchmarks)
#     content  the demo-content generator's tools (tools/make_demo_book.sh)
#     fuzz     clang and its sanitizer runtime (tools/fuzz.sh)
#     package  the Debian package and its checks (tools/package.sh)
#   SETUP_EXTRA="pkg..." adds packages by name; NAME:ARCH adds ARCH to dpkg's architectures
#   (tools/cross-test.sh: the :arm64 libraries).
set -euo pipefail
cd "$(dirname "$0")/.."

group_build=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbullet-dev libbox2d-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libopenal-dev libsndfile1-dev
  libpng-dev libpugixml-dev nlohmann-json3-dev libglm-dev
)
# Mesa's GL, EGL and GLES: SDL's OpenGL ES 2 renderer on Mesa's software GL under Xvfb (the tour
# on the tablets' render path).
# The drawing tests measure words in the system's copies of the app's fonts.
group_test=(libgtest-dev libgmock-dev xvfb xauth xdotool libgl1-mesa-dri libglx-mesa0 libegl-mesa0 libgles2
  fonts-comic-neue fonts-dejavu-core)
group_bench=(libbenchmark-dev libstb-dev)
group_content=(imagemagick festival festvox-us-slt-hts flite sox ffmpeg fonts-comic-neue)
# llvm: llvm-symbolizer, without which clang's sanitizers name no function, and the leak
# suppressions (fuzz/lsan.supp), which name functions, match nothing.
group_fuzz=(clang libclang-rt-14-dev llvm)
group_package=(dpkg-dev file lintian appstream desktop-file-utils)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(build test bench content)
packages=()
for g in "${groups[@]}"; do
  [ -v "group_$g" ] || { echo "setup: no group '$g' (build test bench content fuzz package)" >&2; exit 2; }
  declare -n list="group_$g"
  packages+=("${list[@]}")
  unset -n list
done
read -ra extra <<<"${SETUP_EXTRA:-}"
packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Packages named NAME:ARCH need ARCH added to dpkg's architectures first (multiarch).
arches=()
for p in "${missing[@]}"; do
  a=${p##*:}
  [ "$a" != "$p" ] || continue
  [ "$a" = "$(dpkg --print-architecture)" ] || dpkg --print-foreign-architectures | grep -qx "$a" ||
    [[ " ${arches[*]} " == *" $a "* ]] || arches+=("$a")
done
command_line=""
for a in "${arches[@]}"; do command_line+="dpkg --add-architecture $a && "; done
command_line+="apt-get update && apt-get install --no-install-recommends ${missing[*]}"
refuse() {
  echo "setup: missing Debian packages: ${missing[*]}" >&2
  echo "setup: $1 Ask an administrator to run:" >&2
  echo "  $command_line" >&2
  exit 1
}
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || refuse "this user is not root and there is no sudo here."
  # sudo without a terminal can only go on when it needs no password.
  [ -t 0 ] || sudo -n true 2>/dev/null || refuse "sudo needs a password and there is no terminal to give it."
  sudo=(sudo)
fi

mkdir -p out
log=out/setup.log
echo "setup: installing ${#missing[@]} packages: ${missing[*]} (log: $log)"
for a in "${arches[@]}"; do "${sudo[@]}" dpkg --add-architecture "$a"; done
if ! { "${sudo[@]}" apt-get update -q && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 5 "$log" >&2
  echo "setup: apt-get failed; the whole log is $log" >&2
  exit 1
fi
echo "setup: done"
