#!/usr/bin/env bash
# Installs the arm64 Debian package on a fresh Debian bookworm arm64 root and runs it there under
# qemu's user-mode emulation, as a tablet would run it:
#   1. lets the kernel run arm64 programs through qemu-aarch64-static (mounts binfmt_misc and
#      enables binfmt-support's qemu-aarch64 entry when they are not already), so a chroot into
#      the arm64 root works;
#   2. makes the root when ROOT has none yet: debootstrap --arch=arm64 --variant=minbase, the
#      foreign stage here and the second stage inside the root under qemu;
#   3. installs the package with `apt-get install --no-install-recommends ./bookpal_VERSION_arm64.deb`
#      (its declared dependencies alone must bring everything it needs);
#   4. runs the menu entry's program, /usr/bin/bookpal --tour, as an ordinary user of the root, and
#      the build tree's program (the one the package was made from) under qemu here, and compares
#      their shots byte for byte;
#   5. installs Xvfb in the root and runs the app there in a window for a few seconds, then the
#      tour in a window on SDL's OpenGL ES 2 renderer through EGL.
# Each step prints its time. Needs root (debootstrap, chroot, mounts) and Debian's package
# mirror; not part of tools/test.sh (it is long). Run tools/package.sh arm64 first.
#   tools/arm64-root.sh [ROOT]   ROOT: the arm64 root, made when missing or unfinished
#                                (default /var/tmp/bookpal-arm64-root)
#   ARM64_DEB=FILE               the package (default: the newest out/package/bookpal_*_arm64.deb)
#   ARM64_BUILD=DIR              the build tree it was made from (default build-package-arm64)
#   ARM64_MIRROR=URL             the Debian mirror (default http://deb.debian.org/debian)
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:-/var/tmp/bookpal-arm64-root}
deb=${ARM64_DEB:-$(ls -t out/package/bookpal_*_arm64.deb 2>/dev/null | head -n 1)}
build=${ARM64_BUILD:-build-package-arm64}
mirror=${ARM64_MIRROR:-http://deb.debian.org/debian}
say() { echo "arm64-root: $*"; }
fail() { echo "arm64-root: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot and mounts)"
[ -n "$deb" ] && [ -f "$deb" ] || fail "no arm64 package; run tools/package.sh arm64 first"
[ -x "$build/app/bookpal" ] || fail "no build tree program $build/app/bookpal"
SETUP_EXTRA="debootstrap qemu-user-static binfmt-support" ./tools/setup.sh build

started=$(date +%s)
step() { local now; now=$(date +%s); say "$1 in $((now - started)) s"; started=$now; }

# 1. The kernel hands arm64 programs to qemu. With the F flag the kernel keeps qemu open, so the
# chroot needs no copy of it; without F the root gets one at the interpreter's path.
entry=/proc/sys/fs/binfmt_misc/qemu-aarch64
if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
  mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc ||
    fail "binfmt_misc cannot be mounted here, so the root's arm64 programs cannot run"
fi
if [ ! -e "$entry" ] || ! grep -qx enabled "$entry"; then
  update-binfmts --enable qemu-aarch64 || fail "qemu-aarch64 cannot be registered with binfmt_misc"
fi
grep -qx enabled "$entry" || fail "binfmt_misc's qemu-aarch64 entry is not enabled"
interpreter=$(sed -n 's/^interpreter //p' "$entry")
grep -q '^flags: .*F' "$entry" || copy_qemu=yes
say "binfmt_misc runs arm64 programs through $interpreter"

# The root's mounts live only while this script runs.
mounted=()
cleanup() {
  local i
  # A program the root ran may still be closing its files: then the mount goes once it has.
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"; done
}
trap cleanup EXIT
mount_in() {  # TYPE DIR [OPTIONS]: a fresh file system of TYPE at DIR inside the root
  mkdir -p "$root$2"
  mountpoint -q "$root$2" || { mount -t "$1" ${3:+-o "$3"} "$1" "$root$2"; mounted+=("$root$2"); }
}
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

# 2. The root: debootstrap's second stage removes /debootstrap when it succeeds.
if [ ! -e "$root/etc/debian_version" ] || [ -d "$root/debootstrap" ]; then
  if [ ! -d "$root/debootstrap" ]; then
    say "making a bookworm arm64 root in $root"
    debootstrap --arch=arm64 --variant=minbase --foreign bookworm "$root" "$mirror" >/dev/null
    step "debootstrap's first stage"
  fi
  if [ "${copy_qemu:-}" = yes ]; then
    mkdir -p "$root$(dirname "$interpreter")"
    cp "$(readlink -f "$interpreter")" "$root$interpreter"
  fi
  in_root /debootstrap/debootstrap --second-stage >/dev/null
  step "debootstrap's second stage (under qemu)"
fi
[ "$(in_root dpkg --print-architecture)" = arm64 ] || fail "$root is no arm64 root"
mount_in proc /proc
mount_in devpts /dev/pts newinstance,ptmxmode=0666
mount_in tmpfs /dev/shm
mount_in tmpfs /tmp
cp /etc/resolv.conf "$root/etc/resolv.conf"

# 3. The package, with nothing but what it declares.
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "/tmp/$(basename "$deb")" >/dev/null
step "install of $(basename "$deb") and its dependencies"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.bookpal.bookpal.desktop")
program=$(in_root sh -c "command -v ${exec_line%% *}") || fail "the menu entry's '$exec_line' is not on the PATH"
[ "$program" = /usr/bin/bookpal ] || fail "the menu entry starts $program, not /usr/bin/bookpal"

# 4. The tour of the installed program, as a user who cannot write where it is installed.
in_root sh -c 'id kid >/dev/null 2>&1 || useradd --create-home kid'
in_root su kid -c "cd / && $program --tour /tmp/tour" >/dev/null
step "tour of the installed program (under qemu)"
here=$(mktemp -d)
trap 'cleanup; rm -rf "$here"' EXIT
built=$(readlink -f "$build/app/bookpal")
(cd / && qemu-aarch64-static "$built" --tour "$here/tour") >/dev/null
step "tour of the build tree's program (under qemu)"
shots=0
differ=()
for shot in "$here"/tour/*.png; do
  shots=$((shots + 1))
  cmp -s "$shot" "$root/tmp/tour/$(basename "$shot")" || differ+=("$(basename "$shot")")
done
extra=$(comm -13 <(cd "$here/tour" && ls) <(cd "$root/tmp/tour" && ls) | grep -c . || true)
[ "$shots" -gt 0 ] || fail "the build tree's tour wrote no shots"
[ ${#differ[@]} -eq 0 ] && [ "$extra" -eq 0 ] ||
  fail "of $shots shots ${#differ[@]} differ or are missing (${differ[*]:0:5}), $extra are extra"
say "the installed tour's $shots shots are byte-identical to the build tree's"

# 5. A real window under Xvfb inside the root.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  xvfb xauth >/dev/null
step "install of Xvfb"
xvfb="xvfb-run -a -s '-screen 0 1280x800x24'"
in_root su kid -c "cd / && $xvfb $program --seconds 4" >/dev/null 2>&1 || fail "the app in a window failed"
step "run in a window under Xvfb for 4 s (under qemu)"
# The tablets' path: the tour drawn in the window by SDL's OpenGL ES 2 renderer, here through EGL
# as on Wayland and KMS (where the app falls back to software when EGL or GLES2 is missing).
in_root su kid -c "cd / && BOOKPAL_RENDERER=gpu SDL_VIDEO_X11_FORCE_EGL=1 $xvfb $program --tour /tmp/gl --in-window" \
  >/dev/null 2>&1 || fail "the tour in a window failed"
drawn=$(sed -n "s/^tour: in a window, drawn by SDL's \([a-z0-9]*\) renderer$/\1/p" "$root/tmp/gl/log.txt" | head -n 1)
[ "$drawn" = opengles2 ] || fail "the tour in a window was drawn by SDL's '$drawn' renderer, not opengles2"
gl_shots=$(ls "$root/tmp/gl" | grep -c '\.png$' || true)
[ "$gl_shots" -eq "$shots" ] || fail "the tour in a window wrote $gl_shots shots, not $shots"
step "tour in a window on OpenGL ES 2 through EGL (under qemu)"
