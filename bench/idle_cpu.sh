#!/usr/bin/env bash
# CPU of bookpal standing still on its first screen (the unit list) in a 1280x800 window under
# Xvfb: percent of one core over SECONDS, after 4 s for the opening to settle.
#   bench/idle_cpu.sh [build dir, default build] [SECONDS, default 10] [extra bookpal options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
seconds="${2:-10}"
shift 2 || true
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$0" --window 1280x800 --seconds $(( $1 + 8 )) "${@:2}" >/dev/null 2>&1 &
  pid=$!
  sleep 4
  tick=$(getconf CLK_TCK)
  read -r a < <(awk "{print \$14+\$15}" /proc/$pid/stat)
  sleep "$1"
  read -r b < <(awk "{print \$14+\$15}" /proc/$pid/stat)
  kill $pid
  python3 -c "print(f\"cpu {100.0 * ($b - $a) / $tick / $1:.2f} % of a core over $1 s\")"
' "$dir/app/bookpal" "$seconds" "$@"
